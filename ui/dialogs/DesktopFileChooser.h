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

    struct Answer
    {
        enum class Kind
        {
            // A path (status 0): file holds it.
            chosen,
            // The program's cancel status with no output, or ended from here (cancelTopmost).
            cancelled,
            // A path that is not UTF-8 text: no file of that name can be named here, and the
            // framework's decoder would make another name of it.
            unusableName,
            // A path whose folder the system does not reach (missing, not searchable), or whose
            // name, once reached, is not UTF-8 text.
            unreachableName,
            // Anything else: it could not start, ended with another status or by a signal,
            // ended well without a path, or wrote more than a path (a second line included).
            failed,
        };
        Kind kind = Kind::failed;
        juce::File file;
        // An unusable or unreachable name as the user may read it, its invalid bytes escaped.
        juce::String shownName;
    };

    // Asks for one file, starting in the folder. save: a file to write, asked for with the
    // overwrite question. patterns: wildcards separated by ";".
    Answer run(const juce::String& title, const juce::String& patterns, bool save, const juce::File& folder);

    // Ends the chooser as its own Cancel does when it is the component given (the topmost modal
    // one); false when it is not a running desktop chooser.
    static bool cancelTopmost(juce::Component& topmost);

private:
    void inputAttemptWhenModal() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void handleAsyncUpdate() override;
    // Attaches the chooser's window once it is there, where the program did not, and brings it
    // up whenever the application has the focus meanwhile: the window manager gives the focus to
    // a window of ours that is clicked, and the framework then gives it back to its last part,
    // which no modal state prevents.
    void timerCallback() override;

    static DesktopFileChooser* running;

    platform::DesktopChooserCommand command;
    int chooserProcessId = 0;
    juce::uint64 parentWindow = 0;
    bool attached = false;
};
} // namespace ui
