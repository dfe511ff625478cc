#include "ui/dialogs/ShowAlertDialog.h"

#include "app/ModalDialogState.h"
#include "ui/dialogs/AlertDialogComponent.h"
#include "ui/dialogs/DialogSeam.h"

void showAlertDialog(const juce::String& title, const juce::String& message)
{
    auto* modalState = ui::ModalDialogState::getInstance();
    if (modalState->isModalDialogOpen())
        return;

    modalState->setModalDialogOpen(true);
    {
        AlertDialogComponent content(AlertDialogComponent::okOnly, message);
        ui::DialogSeam::get().runModalDialog(title, content);
    }
    modalState->setModalDialogOpen(false);
}
