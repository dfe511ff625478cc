#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The text of a program row's name and scale-set cells: white on a selected row, light grey on
// the others.
inline juce::Colour programListItemTextColour(bool selected)
{
    return juce::Colour(selected ? 0xffffffff : 0xffd3d3d3);
}
} // namespace ui
