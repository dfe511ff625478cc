// The about box's picture: drawn at twice the box's size (1200 x 800) and shown at half size.
// The foot stays white, where the box writes its notice and version in black.
#include "PictureRegistry.h"

#include <cmath>

namespace
{
void drawKeyboard(juce::Graphics& g, juce::Rectangle<float> area, int whiteKeys)
{
    const float keyWidth = area.getWidth() / (float) whiteKeys;
    g.setColour(juce::Colours::white);
    g.fillRect(area);
    g.setColour(juce::Colour(0xff1c2430));
    for (int k = 0; k <= whiteKeys; ++k)
        g.fillRect(area.getX() + (float) k * keyWidth - 1.0f, area.getY(), 2.0f, area.getHeight());
    // Black keys after white keys 0, 1, 3, 4, 5 of each octave.
    static const bool hasBlackAfter[7] = { true, true, false, true, true, true, false };
    for (int k = 0; k < whiteKeys - 1; ++k)
        if (hasBlackAfter[k % 7])
            g.fillRoundedRectangle(area.getX() + ((float) k + 0.68f) * keyWidth, area.getY(), keyWidth * 0.64f,
                                   area.getHeight() * 0.6f, 3.0f);
}

void drawAbout(juce::Graphics& g, int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.fillAll(juce::Colours::white);

    // The upper part: a night-blue field that brightens towards the keyboard.
    const float fieldHeight = h * 0.80f;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff0d1b2a), 0.0f, 0.0f, juce::Colour(0xff1f4e79), 0.0f,
                                           fieldHeight, false));
    g.fillRect(0.0f, 0.0f, w, fieldHeight);

    // Three waves, the instrument's voices, across the field.
    const juce::Colour waveColours[] = { juce::Colour(0xff48cae4), juce::Colour(0xff90e0ef), juce::Colour(0xffffb703) };
    for (int wave = 0; wave < 3; ++wave)
    {
        juce::Path path;
        const float centre = h * (0.44f + 0.045f * (float) wave);
        const float amplitude = h * (0.06f - 0.012f * (float) wave);
        const float cycles = 2.0f + (float) wave;
        for (int x = 0; x <= width; x += 4)
        {
            const float phase = (float) x / w * cycles * juce::MathConstants<float>::twoPi + (float) wave;
            const float y = centre + amplitude * std::sin(phase);
            if (x == 0)
                path.startNewSubPath(0.0f, y);
            else
                path.lineTo((float) x, y);
        }
        g.setColour(waveColours[wave].withAlpha(0.85f));
        g.strokePath(path, juce::PathStrokeType(5.0f - (float) wave, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    }

    g.setColour(juce::Colours::white);
    g.setFont(artwork_tool::sansFont(h * 0.15f, true));
    g.drawText("sorvatone", juce::Rectangle<float>(0.0f, h * 0.08f, w, h * 0.18f), juce::Justification::centred);
    g.setColour(juce::Colour(0xffcfe8ff));
    g.setFont(artwork_tool::sansFont(h * 0.06f, false));
    g.drawText("Patch Archive", juce::Rectangle<float>(0.0f, h * 0.26f, w, h * 0.08f), juce::Justification::centred);

    drawKeyboard(g, juce::Rectangle<float>(w * 0.08f, h * 0.60f, w * 0.84f, h * 0.16f), 29);

    // A thin rule between the picture and the box's own text.
    g.setColour(juce::Colour(0xff1f4e79));
    g.fillRect(0.0f, fieldHeight, w, 4.0f);
}

const artwork_tool::PictureTable pictures { {
    { "About/Picture", 1200, 800, drawAbout },
} };
} // namespace
