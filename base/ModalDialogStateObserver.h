#pragma once

namespace ui
{
// Told when a modal dialog opens or closes; observers read the state.
// Called on the message thread.
class ModalDialogStateObserver
{
public:
    virtual ~ModalDialogStateObserver() = default;
    virtual void modalDialogStateChanged() = 0;
};
} // namespace ui
