/*
 * Stores the flag at once; observers are told later, once for all sets made before the async
 * callback runs.
 */
#include "app/ModalDialogState.h"

namespace ui
{
void ModalDialogState::setModalDialogOpen(bool isOpen)
{
    open = isOpen;
    triggerAsyncUpdate();
}

void ModalDialogState::handleAsyncUpdate()
{
    callListeners([](ModalDialogStateObserver& o) { o.modalDialogStateChanged(); });
}
} // namespace ui
