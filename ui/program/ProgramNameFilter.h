#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// A typed program name made fit for the instrument: every character other than the space,
// letters, digits and !?#$%&'()*+,-./:;<=>@ becomes a space.
struct ProgramNameFilter
{
    explicit ProgramNameFilter(const juce::String& typed);

    // True when nothing usable was typed: an empty text, or one made only of replaced characters.
    bool isRefused() const noexcept { return text.isEmpty() || replaced == text.length(); }

    juce::String text;
    int replaced = 0;
};
} // namespace ui
