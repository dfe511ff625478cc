#pragma once

#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationProcessObserver.h"
#include "midi/MidiCommunicationThread.h"
#include "midi/MidiCommunicationThreadListener.h"
#include "midi/MidiDeviceManagerListener.h"
#include "ui/dialogs/ProgressBarComponent.h"
#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace midi
{
// The modal progress dialog of one exchange: its first appearance opens the ports (after a
// device search, when opening them starts one) and starts the communication thread; it shows
// the process's progress and texts, offers Cancel when the process allows it, closes by itself
// on success and shows OK after a failure.
class MidiCommunicationDialog : public juce::Component,
                                public juce::Button::Listener,
                                public MidiCommunicationProcessObserver,
                                public MidiCommunicationThreadListener,
                                public MidiDeviceManagerListener,
                                public juce::AsyncUpdater
{
public:
    static constexpr int dialogWidth = 460;
    static constexpr int plainHeight = 150;
    static constexpr int detailHeight = 193; // with a detail text that fits the smallest area
    static constexpr int detailMinimumHeight = 45;

    MidiCommunicationDialog(MidiCommunicationProcess& process, std::unique_ptr<MidiCommunicationThread> thread);
    ~MidiCommunicationDialog() override;

    void visibilityChanged() override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void midiCommunicationProcessChanged() override;
    void midiCommunicationThreadFinished() override;
    // The search that opening the ports started has ended: the ports it found are opened.
    void deviceScanFinished() override;
    void handleAsyncUpdate() override;

    bool hasSucceeded() const noexcept { return succeeded; }

    // Escape or the window manager's close request: cancels a running exchange that can be
    // cancelled, closes a finished one; ignored while an exchange that cannot be cancelled runs.
    void closeRequested();

private:
    // The detail editor, made on first use.
    juce::TextEditor& getDetailEditor();
    int detailAreaHeight() const;
    void startThreadOrShowConnectionError(bool portsOpen);
    void showConnectionError();
    void showOkButton();
    void endModalState(int result);
    void releaseCommunicationLock();

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    MidiCommunicationProcess& process;
    std::unique_ptr<MidiCommunicationThread> thread;
    bool succeeded = false;
    bool started = false;
    bool searching = false; // for the device search that opening the ports started
    bool holdsCommunicationLock = false;
    std::unique_ptr<ui::ProgressBarComponent> progressBar;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<juce::TextEditor> detailEditor; // only once a detail text came

    JUCE_DECLARE_NON_COPYABLE(MidiCommunicationDialog)
};
} // namespace midi
