#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The one place where the application's modal dialogs and file choosers are shown and answered.
// The application uses this class as it stands: real windows that wait for the user. A test
// installs a subclass with ScopedReplacement and answers by script, so no test waits for a
// person. Message thread only.
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;

    // Shows the content (not owned) in a modal dialog window under the title: white background,
    // Escape closes it, not resizable. Returns the code the content ended the dialog with; 0
    // when it was closed with Escape or the close button.
    virtual int runModalDialog(const juce::String& title, juce::Component& content);

    // The file choosers are the desktop's (zenity or kdialog) where it has one, else the
    // application's own. A desktop chooser that fails (it cannot start, or ends without an answer
    // and not by its Cancel) is replaced by the application's own for the request, with the same
    // title, patterns and folder, and for every later request of this seam. A chosen name that
    // is not UTF-8 text is refused with an alert.

    // A native file chooser for one existing file; the default File when cancelled.
    // patterns: wildcards separated by ";", such as "*.svtnlib".
    virtual juce::File chooseFileToOpen(const juce::String& title, const juce::String& patterns);

    // A native file chooser for a file to write, warning before an existing file is chosen; the
    // default File when cancelled.
    virtual juce::File chooseFileToSave(const juce::String& title, const juce::String& patterns);

    // The seam in use: the latest replacement, else the application's own.
    static DialogSeam& get();

    // Puts a seam in place for as long as this object lives (tests).
    class ScopedReplacement
    {
    public:
        explicit ScopedReplacement(DialogSeam& replacement);
        ~ScopedReplacement();

    private:
        DialogSeam* previous;
        JUCE_DECLARE_NON_COPYABLE(ScopedReplacement)
    };

private:
    juce::File chooseFile(const juce::String& title, const juce::String& patterns, int flags);

    // Set once the desktop's chooser failed: it would fail again.
    bool desktopChooserFailed = false;

    static DialogSeam* current;
};
} // namespace ui
