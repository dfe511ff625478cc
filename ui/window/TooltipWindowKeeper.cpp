/*
 * Creates the manager's tooltip window while no modal dialog is open and deletes it while one is,
 * checking again each time the modal state changes.
 */
#include "ui/window/TooltipWindowKeeper.h"

#include "base/ModalDialogState.h"
#include "ui/window/TooltipWindowManager.h"

namespace ui
{
TooltipWindowKeeper::TooltipWindowKeeper()
{
    ModalDialogState::getInstance()->addListener(this);
    // Matches the current state now, since the listener hears only later changes.
    modalDialogStateChanged();
}

TooltipWindowKeeper::~TooltipWindowKeeper()
{
    // Null once the state is gone; then nothing is removed and no new state is made.
    if (auto* state = ModalDialogState::getInstanceWithoutCreating())
        state->removeListener(this);
}

void TooltipWindowKeeper::modalDialogStateChanged()
{
    auto& tooltipWindow = x52718_ui::TooltipWindowManager::getInstance()->tooltipWindow;
    if (ModalDialogState::getInstance()->isModalDialogOpen())
        tooltipWindow.reset();
    else if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow>(nullptr, delayMs);
}
} // namespace ui
