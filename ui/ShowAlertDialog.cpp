/*
 * Shows a modal alert with only an OK button, unless another modal dialog is already open, in
 * which case the alert is dropped.
 */
#include "ui/ShowAlertDialog.h"

#include "app/ModalDialogState.h"
#include "ui/AlertDialogComponent.h"
#include "ui/DialogSeam.h"

void showAlertDialog(const juce::String& title, const juce::String& message)
{
    auto* modalState = ui::ModalDialogState::getInstance();
    if (modalState->isModalDialogOpen())
        return;

    modalState->setModalDialogOpen(true);
    {
        // Scoped so that the content is destroyed before the open flag is cleared.
        AlertDialogComponent content(AlertDialogComponent::okOnly, message);
        ui::DialogSeam::get().runModalDialog(title, content);
    }
    modalState->setModalDialogOpen(false);
}
