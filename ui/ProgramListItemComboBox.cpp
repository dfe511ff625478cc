/*
 * The combo box of a program list row: transparent, with text that brightens while its row is
 * selected. Its popup look and feel is rebuilt whenever the device's member code changes, so that
 * its colours follow the device.
 */
#include "ui/ProgramListItemComboBox.h"

#include "midi/MidiDeviceManager.h"

namespace
{
juce::Colour textColourFor(bool selected)
{
    return juce::Colour(selected ? 0xffffffff : 0xffd3d3d3);
}

int currentMemberCode()
{
    const auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating();
    // Gives -1 when no device manager exists yet.
    return devices != nullptr ? devices->getMemberCode() : -1;
}
} // namespace

ProgramListItemComboBox::ProgramListItemComboBox()
{
    setColour(juce::ComboBox::textColourId, juce::Colour(0xff808080));
    setColour(juce::ComboBox::arrowColourId, juce::Colour(0xffd3d3d3));
    for (auto id : { juce::ComboBox::buttonColourId, juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId })
        setColour(id, juce::Colours::transparentBlack);
    setEditableText(false);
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
    // Repaints only when the colour really changes, so repeated calls with the same state cost
    // nothing.
    if (findColour(juce::ComboBox::textColourId) != textColourFor(selected))
    {
        setColour(juce::ComboBox::textColourId, textColourFor(selected));
        repaint();
    }
}

void ProgramListItemComboBox::followMemberCode(int memberCode)
{
    if (memberCode == lookAndFeelMemberCode)
        return;
    auto replacement = std::make_unique<ProgramListItemComboBoxLookAndFeel>();
    // The new look and feel is installed before the old one is released, so the box never points
    // to a deleted object.
    setLookAndFeel(replacement.get());
    lookAndFeel = std::move(replacement);
    lookAndFeelMemberCode = memberCode;
}
