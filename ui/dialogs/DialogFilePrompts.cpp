/*
 * Adapts the file operations' prompt interface to the program's dialogs. A question becomes an
 * AlertDialogComponent run modally through the dialog seam, a save choice goes to the seam's
 * chooser, and an alert goes to showAlertDialog. install hands one static instance to
 * application::FilePrompts::set.
 */
#include "ui/dialogs/DialogFilePrompts.h"

#include "ui/dialogs/AlertDialogComponent.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/ShowAlertDialog.h"

namespace ui
{
// Because both sets of codes match, ask passes the button set through and returns the dialog's
// answer with no translation; if either enumeration changes, the build stops here.
static_assert((int) DialogFilePrompts::okCancel == AlertDialogComponent::okCancel
                  && (int) DialogFilePrompts::yesNoCancel == AlertDialogComponent::yesNoCancel
                  && (int) DialogFilePrompts::cancelAnswer == AlertDialogComponent::cancelResult
                  && (int) DialogFilePrompts::yesAnswer == AlertDialogComponent::yesResult
                  && (int) DialogFilePrompts::noAnswer == AlertDialogComponent::noResult,
              "the file operations ask by the alert dialog's codes");

int DialogFilePrompts::ask(const juce::String& title, ButtonSet buttons, const juce::String& message)
{
    // The content lives on this stack frame for the whole modal run, since the seam's dialog
    // window does not own it.
    AlertDialogComponent content(buttons, message);
    return DialogSeam::get().runModalDialog(title, content);
}

juce::File DialogFilePrompts::chooseFileToSave(const juce::String& title, const juce::String& patterns)
{
    return DialogSeam::get().chooseFileToSave(title, patterns);
}

void DialogFilePrompts::showAlert(const juce::String& title, const juce::String& message)
{
    showAlertDialog(title, message);
}

void DialogFilePrompts::install()
{
    // A function-local static lives until the program ends, so the pointer handed over stays
    // valid; a second install call registers the same instance again.
    static DialogFilePrompts prompts;
    application::FilePrompts::set(&prompts);
}
} // namespace ui
