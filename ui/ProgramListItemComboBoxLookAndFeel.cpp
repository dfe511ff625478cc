#include "ui/ProgramListItemComboBoxLookAndFeel.h"

#include "midi/MidiDeviceManager.h"
#include "ui/FontLibrary.h"

ProgramListItemComboBoxLookAndFeel::ProgramListItemComboBoxLookAndFeel()
{
    const auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating();
    const bool dark = devices != nullptr && devices->getMemberCode() == 8;
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(dark ? 0xff333333 : 0xffffffff));
    setColour(juce::PopupMenu::textColourId, juce::Colour(dark ? 0xffd3d3d3 : 0xff000000));
    setColour(juce::PopupMenu::headerTextColourId, juce::Colour(dark ? 0xffd3d3d3 : 0xff000000));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(dark ? 0xff666666 : 0xffd3d3d3));
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(dark ? 0xffffffff : 0xff000000));
}

juce::Font ProgramListItemComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return ui::FontLibrary::getInstance()->getFont("ProgramListScaleSet");
}
