/*
 * Keeps the open flag and the action's leave to open dialogs, and notifies observers
 * asynchronously after each set. The scoped guards save both flags when they are made and restore
 * them when destroyed, so nested dialogs unwind in order.
 */
#include "base/ModalDialogState.h"

namespace ui
{
void ModalDialogState::setModalDialogOpen(bool isOpen)
{
    open = isOpen;
    // Any set clears the leave; ScopedOpen's destructor restores it after its own set.
    actionOfOpenDialog = false;
    triggerAsyncUpdate();
}

void ModalDialogState::handleAsyncUpdate()
{
    callListeners([](ModalDialogStateObserver& o) { o.modalDialogStateChanged(); });
}

ModalDialogState::ScopedOpen::ScopedOpen()
    : wasOpen(getInstance()->open), wasAction(getInstance()->actionOfOpenDialog)
{
    getInstance()->setModalDialogOpen(true);
}

ModalDialogState::ScopedOpen::~ScopedOpen()
{
    auto* state = getInstance();
    state->setModalDialogOpen(wasOpen);
    state->actionOfOpenDialog = wasAction;
}

ModalDialogState::ScopedActionOfOpenDialog::ScopedActionOfOpenDialog() : wasAction(getInstance()->actionOfOpenDialog)
{
    auto* state = getInstance();
    state->actionOfOpenDialog = state->open;
}

ModalDialogState::ScopedActionOfOpenDialog::~ScopedActionOfOpenDialog()
{
    getInstance()->actionOfOpenDialog = wasAction;
}
} // namespace ui
