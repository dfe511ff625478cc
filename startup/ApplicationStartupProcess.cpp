#include "startup/ApplicationStartupProcess.h"

#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "menu/ApplicationMenuManager.h"
#include "menu/CommandIds.h"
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
    // Opening never searches here, or a search that found nothing would start the next.
    auto* devices = midi::MidiDeviceManager::getInstance();
    devices->openChosenPorts();
    if (startupCompleted)
        return;

    if (! fileOpened
        && x52718_preferences::PreferencesData::getInstance()->getBool(x52718_preferences::AutoReceiveKey, true))
    {
        // The search has only just looked: the receive reports what it found.
        devices->setLastSearchIsCurrent(true);
        invokeReceiveLibrary();
        devices->setLastSearchIsCurrent(false);
    }

    startupCompleted = true;
}

void ApplicationStartupProcess::invokeReceiveLibrary()
{
    // Synchronous: returns after the command's modal exchange. A disabled command (a modal
    // dialog is open) is not performed.
    x52718_menu::ApplicationMenuManager::getInstance()->commandManager.invoke(
        juce::ApplicationCommandTarget::InvocationInfo(x52718_menu::CommandIds::midiReceiveLibrary), false);
}
} // namespace x52718_application
