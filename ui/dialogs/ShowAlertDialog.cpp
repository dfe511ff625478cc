/*
 * Opens the alert only when the modal state allows it, keeps a modal dialog marked open while it
 * runs, and runs it through the dialog seam.
 */
#include "ui/dialogs/ShowAlertDialog.h"

#include "base/ModalDialogState.h"
#include "ui/dialogs/AlertDialogComponent.h"
#include "ui/dialogs/DialogSeam.h"

void showAlertDialog(const juce::String& title, const juce::String& message)
{
    if (! ui::ModalDialogState::getInstance()->mayOpenDialog())
        return;

    const ui::ModalDialogState::ScopedOpen modal;
    AlertDialogComponent content(AlertDialogComponent::okOnly, message);
    ui::DialogSeam::get().runModalDialog(title, content);
}
