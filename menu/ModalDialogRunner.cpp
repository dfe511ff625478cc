/*
 * Wraps the dialog seam's two modal calls so that the modal dialog state is set for exactly as
 * long as the seam's call runs, taken by a ScopedOpen on entry and dropped when it goes out of
 * scope.
 */
#include "menu/ModalDialogRunner.h"

#include "base/ModalDialogState.h"
#include "ui/dialogs/DialogSeam.h"

namespace x52718_menu
{
int runModalContent(const juce::String& title, juce::Component& content)
{
    const ui::ModalDialogState::ScopedOpen modal;
    return ui::DialogSeam::get().runModalDialog(title, content);
}

juce::File chooseFileToOpenModally(const juce::String& title, const juce::String& patterns)
{
    const ui::ModalDialogState::ScopedOpen modal;
    return ui::DialogSeam::get().chooseFileToOpen(title, patterns);
}
} // namespace x52718_menu
