#pragma once

#include "midi/MidiDeviceManagerListener.h"

#include <juce_events/juce_events.h>

namespace x52718_application
{
// Opens the MIDI ports after every device search and, the first time only, receives the whole
// library from the instrument unless a library or program file has been opened by then.
// Message thread only.
class ApplicationStartupProcess : public midi::MidiDeviceManagerListener, public juce::AsyncUpdater
{
public:
    ApplicationStartupProcess() = default;
    // Leaves the device manager's listener list and drops a pending handling.
    ~ApplicationStartupProcess() override;

    void deviceScanFinished() override;
    void handleAsyncUpdate() override;

    bool fileOpened = false;       // a library or program file was opened: no automatic receive
    bool startupCompleted = false; // the first handling has run

protected:
    // Runs the Receive Library command synchronously, as the menu would.
    virtual void invokeReceiveLibrary();
};
} // namespace x52718_application
