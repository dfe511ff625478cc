#include "menu/ModalDialogRunner.h"

#include "app/ModalDialogState.h"
#include "ui/dialogs/DialogSeam.h"

namespace x52718_menu
{
ScopedModalState::ScopedModalState() : wasOpen(ui::ModalDialogState::getInstance()->isModalDialogOpen())
{
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
}

ScopedModalState::~ScopedModalState()
{
    ui::ModalDialogState::getInstance()->setModalDialogOpen(wasOpen);
}

int runModalContent(const juce::String& title, juce::Component& content)
{
    const ScopedModalState modal;
    return ui::DialogSeam::get().runModalDialog(title, content);
}

juce::File chooseFileToOpenModally(const juce::String& title, const juce::String& patterns)
{
    const ScopedModalState modal;
    return ui::DialogSeam::get().chooseFileToOpen(title, patterns);
}
} // namespace x52718_menu
