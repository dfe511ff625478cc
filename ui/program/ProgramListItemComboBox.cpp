#include "ui/program/ProgramListItemComboBox.h"

#include "midi/MidiDeviceManager.h"
#include "ui/program/ProgramListItemColours.h"

namespace
{
int currentMemberCode()
{
    const auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating();
    return devices != nullptr ? devices->getMemberCode() : -1;
}
} // namespace

ProgramListItemComboBox::ProgramListItemComboBox()
{
    // Its colours come from its look-and-feel: each colour set on the box itself would rebuild
    // its text box, and a table makes many of these cells.
    setEditableText(false);
    // After the framework's combo box has decided that a box with a fixed text wants the focus.
    setWantsKeyboardFocus(false);
    setEnabled(true);
    lookAndFeel = std::make_unique<ProgramListItemComboBoxLookAndFeel>();
    lookAndFeelMemberCode = currentMemberCode();
    setLookAndFeel(lookAndFeel.get());
}

ProgramListItemComboBox::~ProgramListItemComboBox()
{
    setLookAndFeel(nullptr);
}

void ProgramListItemComboBox::setSelected(bool isSelected)
{
    selected = isSelected;
    if (findColour(juce::ComboBox::textColourId) != ui::programListItemTextColour(selected))
    {
        setColour(juce::ComboBox::textColourId, ui::programListItemTextColour(selected));
        repaint();
    }
}

void ProgramListItemComboBox::followMemberCode(int memberCode)
{
    if (memberCode == lookAndFeelMemberCode)
        return;
    auto replacement = std::make_unique<ProgramListItemComboBoxLookAndFeel>();
    setLookAndFeel(replacement.get());
    lookAndFeel = std::move(replacement);
    lookAndFeelMemberCode = memberCode;
}
