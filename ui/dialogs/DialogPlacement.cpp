#include "ui/dialogs/DialogPlacement.h"

#include "platform/WindowSystemFlush.h"
#include "platform/X11WindowClass.h"

namespace ui
{
juce::Component* findDialogOwner(const juce::Component& dialog)
{
    auto* owner = platform::findOwnerForNewWindow(&dialog);
    return owner != nullptr ? &owner->getComponent() : nullptr;
}

void centreOverOwner(juce::TopLevelWindow& dialog)
{
    // The framework's own choice without a window given is the active window, and there is none
    // while another program has the focus: the dialog then went to the middle of the screen.
    if (auto* owner = findDialogOwner(dialog))
        dialog.centreAroundComponent(owner, dialog.getWidth(), dialog.getHeight());
    else
        dialog.centreWithSize(dialog.getWidth(), dialog.getHeight());
}

void showPlaced(juce::TopLevelWindow& dialog)
{
    constexpr int longestWaitMs = 1000;
    dialog.setVisible(true);
    if (auto* peer = dialog.getPeer())
        platform::waitUntilViewable(*peer, longestWaitMs);
}
} // namespace ui
