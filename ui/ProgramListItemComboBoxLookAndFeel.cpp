/*
 * Popup menu colours for the program list's combo boxes, picked once at construction from whether
 * the device is dark, and the font the boxes draw their text in. A change of scheme needs a new
 * instance, which the combo box makes when the member code changes.
 */
#include "ui/ProgramListItemComboBoxLookAndFeel.h"

#include "ui/DefaultLookAndFeel.h"
#include "ui/FontLibrary.h"

ProgramListItemComboBoxLookAndFeel::ProgramListItemComboBoxLookAndFeel()
{
    const bool dark = x52718_ui::DefaultLookAndFeel::isDarkDevice();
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
