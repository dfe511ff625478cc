#include "tests/support/CommunicationDialogOnScreen.h"

#include "midi/DialogWithNoCloseButton.h"
#include "midi/MidiCommunicationDialog.h"

namespace svtn_test
{
CommunicationDialogOnScreen findCommunicationDialog()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<midi::DialogWithNoCloseButton*>(desktop.getComponent(i)))
            if (auto* dialog = dynamic_cast<midi::MidiCommunicationDialog*>(window->getContentComponent()))
                return { window, dialog };
    return {};
}
} // namespace svtn_test
