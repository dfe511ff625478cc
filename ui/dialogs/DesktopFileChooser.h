#pragma once

#include "platform/DesktopChooserCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The desktop's own file chooser (zenity or kdialog), as modal as the application's own dialogs.
// The chooser is another program's window, which the framework's modal machinery does not know;
// this component stands in for it in the modal stack for as long as it runs, so that no window
// of the application takes a click or a key meanwhile, and a click or a key there brings the
// chooser up instead. The chooser is attached to the window it was opened from, so the window
// manager keeps it above that window. Message thread only.
class DesktopFileChooser : private juce::Component, private juce::AsyncUpdater, private juce::Timer
{
public:
    explicit DesktopFileChooser(platform::DesktopChooserCommand command);

    // The file chosen; the default File when the chooser was cancelled, ended without an
    // answer or could not be started. save: a file to write, asked for with the overwrite
    // question. patterns: wildcards separated by ";".
    juce::File run(const juce::String& title, const juce::String& patterns, bool save);

private:
    void inputAttemptWhenModal() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void handleAsyncUpdate() override;
    // Attaches the chooser's window once it is there, where the program did not, and brings it
    // up whenever the application has the focus meanwhile: the window manager gives the focus to
    // a window of ours that is clicked, and the framework then gives it back to its last part,
    // which no modal state prevents.
    void timerCallback() override;

    platform::DesktopChooserCommand command;
    int chooserProcessId = 0;
    juce::uint64 parentWindow = 0;
    bool attached = false;
};
} // namespace ui
