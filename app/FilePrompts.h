#pragma once

#include <juce_core/juce_core.h>

namespace application
{
// The questions, the save chooser and the alerts of the file operations. They are windows, which
// sit above this layer: the dialogs fill this in (ui/dialogs/DialogFilePrompts) and the program
// hands it over at start. Without one, questions answer Cancel, the chooser chooses nothing and
// alerts are dropped. Message thread only.
class FilePrompts
{
public:
    // The alert dialog's button sets and answers, by its own codes.
    enum ButtonSet
    {
        okCancel = 1,
        yesNoCancel = 2,
    };
    enum Answer
    {
        cancelAnswer = 0,
        yesAnswer = 1,
        noAnswer = 2,
    };

    virtual ~FilePrompts() = default;

    // Asks the question under the title and waits for the answer (an Answer, or another code
    // the dialog ended with).
    virtual int ask(const juce::String& title, ButtonSet buttons, const juce::String& message) = 0;

    // A chooser for a file to write, warning before an existing one is chosen; the default File
    // when cancelled. patterns: wildcards separated by ";".
    virtual juce::File chooseFileToSave(const juce::String& title, const juce::String& patterns) = 0;

    // Shows the message with one OK button and waits until it is closed.
    virtual void showAlert(const juce::String& title, const juce::String& message) = 0;

    // The prompts in use; nullptr before the program has handed them over.
    static FilePrompts* get() noexcept { return current; }
    static void set(FilePrompts* prompts) noexcept { current = prompts; }

private:
    static inline FilePrompts* current = nullptr;
};
} // namespace application
