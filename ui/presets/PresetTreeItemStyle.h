#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the two kinds of preset tree items share: their height from the program list's row
// height and their text.
namespace preset_tree
{
int itemHeight();
void drawItemText(juce::Graphics& g, const juce::String& text, int width, int height);
} // namespace preset_tree
