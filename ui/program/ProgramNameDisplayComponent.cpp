/*
 * Keeps two lines of program-name text. setText pads each line with leading blanks and repaints,
 * and paint draws both lines centred in 192×18 strips at y 0 and y 18.
 */
#include "ui/program/ProgramNameDisplayComponent.h"

#include "ui/window/FontLibrary.h"

void ProgramNameDisplayComponent::setText(const juce::String& first, const juce::String& second)
{
    firstLine = padToCentre(first);
    secondLine = padToCentre(second);
    repaint();
}

juce::String ProgramNameDisplayComponent::padToCentre(const juce::String& text)
{
    // A 5-character name gives 8 - 2.5 = 5.5, truncated to 5 blanks; 16 or more characters give
    // none.
    const float blanks = 8.0f - 0.5f * static_cast<float>(text.length());
    const int count = static_cast<int>(blanks);
    return count > 0 ? juce::String::repeatedString(" ", count) + text : text;
}

void ProgramNameDisplayComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::white);
    g.setFont(ui::FontLibrary::getInstance()->getFont("HeaderProgDisplay"));
    g.drawText(firstLine, juce::Rectangle<int>(0, 0, 192, 18), juce::Justification::centred, false);
    g.drawText(secondLine, juce::Rectangle<int>(0, 18, 192, 18), juce::Justification::centred, false);
}
