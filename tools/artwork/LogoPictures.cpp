// The product logo: a small tuning-fork mark and the word "sorvatone", in the header (240 x 52)
// and wherever the product is named. Dark ink for the standard scheme, light ink for the dark one.

#include "PictureRegistry.h"

namespace
{
void drawProductLogo(juce::Graphics& g, int width, int height, juce::Colour ink, juce::Colour accent)
{
    const float h = (float) height;

    // The mark: a tuning fork whose tines end in a short wave.
    juce::Path fork;
    const float markX = h * 0.18f, markW = h * 0.62f;
    fork.startNewSubPath(markX, h * 0.18f);
    fork.lineTo(markX, h * 0.52f);
    fork.quadraticTo(markX, h * 0.64f, markX + markW * 0.5f, h * 0.64f);
    fork.quadraticTo(markX + markW, h * 0.64f, markX + markW, h * 0.52f);
    fork.lineTo(markX + markW, h * 0.18f);
    fork.startNewSubPath(markX + markW * 0.5f, h * 0.64f);
    fork.lineTo(markX + markW * 0.5f, h * 0.86f);
    g.setColour(ink);
    g.strokePath(fork, juce::PathStrokeType(h * 0.075f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::Path wave;
    wave.startNewSubPath(markX + markW * 0.5f - h * 0.14f, h * 0.34f);
    for (int step = 1; step <= 24; ++step)
    {
        const float t = (float) step / 24.0f;
        wave.lineTo(markX + markW * 0.5f - h * 0.14f + t * h * 0.28f,
                    h * 0.34f - std::sin(t * juce::MathConstants<float>::twoPi) * h * 0.09f);
    }
    g.setColour(accent);
    g.strokePath(wave, juce::PathStrokeType(h * 0.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The word, as large as the height allows.
    const float textX = markX + markW + h * 0.3f;
    g.setColour(ink);
    g.setFont(artwork_tool::sansFont(h * 0.62f, true));
    g.drawFittedText("sorvatone", juce::Rectangle<int>((int) textX, 0, width - (int) textX, height),
                     juce::Justification::centredLeft, 1, 0.7f);
}

const artwork_tool::PictureTable pictures { {
    { "Logo/Product", 240, 52,
      [](juce::Graphics& g, int w, int h) { drawProductLogo(g, w, h, juce::Colour(0xff1c1c1c), juce::Colour(0xff9a1010)); } },
    { "Logo/Product.dark", 240, 52,
      [](juce::Graphics& g, int w, int h) { drawProductLogo(g, w, h, juce::Colour(0xffececec), juce::Colour(0xffe05050)); } },
} };
} // namespace
