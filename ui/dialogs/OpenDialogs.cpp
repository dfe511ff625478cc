#include "ui/dialogs/OpenDialogs.h"

#include "base/ModalDialogState.h"
#include "midi/MidiCommunicationManager.h"
#include "ui/dialogs/DesktopFileChooser.h"

namespace ui
{
bool OpenDialogs::anyOpen()
{
    const auto* communication = x52718_midi::MidiCommunicationManager::getInstanceWithoutCreating();
    return ModalDialogState::getInstance()->isModalDialogOpen() || (communication != nullptr && communication->busy)
           || juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

void OpenDialogs::closeTopmost()
{
    auto* topmost = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    if (topmost == nullptr || DesktopFileChooser::cancelTopmost(*topmost))
        return;
    // A label is modal while its text editor is open and leaves Escape to that editor, which
    // ends the edit and throws the unfinished text away.
    if (auto* label = dynamic_cast<juce::Label*>(topmost))
    {
        if (auto* editor = label->getCurrentTextEditor())
        {
            editor->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
            return;
        }
    }
    // Where a key pressed on a window that a modal one blocks goes: to the modal one.
    topmost->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
}
} // namespace ui
