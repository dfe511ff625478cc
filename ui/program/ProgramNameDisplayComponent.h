#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Two centred lines naming the current program, in the manner of the instrument's own display.
// It draws no background: the header paints the black screen behind it.
class ProgramNameDisplayComponent : public juce::Component
{
public:
    ProgramNameDisplayComponent() = default;

    // Stores both lines padded with padToCentre and repaints.
    void setText(const juce::String& first, const juce::String& second);

    // The text with (8 - 0.5 x its length) leading blanks, truncated; none when that is not
    // positive. The instrument's display is 16 characters wide.
    static juce::String padToCentre(const juce::String& text);

    const juce::String& getFirstLine() const noexcept { return firstLine; }
    const juce::String& getSecondLine() const noexcept { return secondLine; }

    void paint(juce::Graphics& g) override;

private:
    juce::String firstLine;
    juce::String secondLine;
};
