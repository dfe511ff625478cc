#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace x52718_ui
{
struct ColourSchemeEntry
{
    int colourId;
    juce::uint32 dark;     // the scheme for member code 8
    bool standardSets;     // false: the standard scheme leaves this id as it is
    juce::uint32 standard;
};

// The two colour schemes of the application, one row per colour id, ARGB.
extern const std::array<ColourSchemeEntry, 39> colourSchemeTable;
} // namespace x52718_ui
