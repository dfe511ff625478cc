/*
 * Gives both kinds of preset tree rows the program list's row height, read from the preferences on
 * each call, and the same white text, indented 5 pixels and ending in an ellipsis when it does not
 * fit.
 */
#include "ui/presets/PresetTreeItemStyle.h"

#include "ui/window/FontLibrary.h"
#include "ui/program/ProgramListRowHeight.h"

namespace preset_tree
{
int itemHeight()
{
    return ui::ProgramListRowHeight::fromPreferences();
}

void drawItemText(juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour(juce::Colours::white);
    g.setFont(ui::FontLibrary::getInstance()->getFont("PresetListItemProgram"));
    g.drawText(text, 5, 0, width - 5, height, juce::Justification::centredLeft, true);
}
} // namespace preset_tree
