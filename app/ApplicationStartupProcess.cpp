#include "app/ApplicationStartupProcess.h"

#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "midi/MidiDeviceManager.h"

namespace x52718_application
{
ApplicationStartupProcess::~ApplicationStartupProcess()
{
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->removeListener(this);
    cancelPendingUpdate();
}

void ApplicationStartupProcess::deviceScanFinished()
{
    triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    // Whether an instrument was found or not, the handling goes on: the receive reports it.
    midi::MidiDeviceManager::getInstance()->openPorts();
    if (startupCompleted)
        return;

    if (! fileOpened
        && x52718_preferences::PreferencesData::getInstance()->getBool(x52718_preferences::AutoReceiveKey, true))
        invokeReceiveLibrary();

    startupCompleted = true;
}

void ApplicationStartupProcess::invokeReceiveLibrary()
{
    // The command table does not exist yet; once it does, this invokes its Receive Library
    // command (id 25) synchronously through its command manager.
}
} // namespace x52718_application
