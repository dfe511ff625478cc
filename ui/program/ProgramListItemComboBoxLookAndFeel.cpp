/*
 * Builds a scale-set cell's look-and-feel. The box itself draws nothing behind its text, and has
 * grey text and a light arrow. The pop-up list takes dark or light colours, chosen once, when the
 * object is built. The font is fetched by name from the font library each time it is asked for.
 */
#include "ui/program/ProgramListItemComboBoxLookAndFeel.h"

#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/FontLibrary.h"

ProgramListItemComboBoxLookAndFeel::ProgramListItemComboBoxLookAndFeel()
{
    // The cell's own colours: grey text until the table says whether its row is selected, a
    // light grey arrow, and nothing drawn behind.
    setColour(juce::ComboBox::textColourId, juce::Colour(0xff808080));
    setColour(juce::ComboBox::arrowColourId, juce::Colour(0xffd3d3d3));
    for (auto id : { juce::ComboBox::buttonColourId, juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId })
        setColour(id, juce::Colours::transparentBlack);

    // Read only here, so a change of device needs a new look-and-feel, which the cell makes when
    // the member code changes.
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
