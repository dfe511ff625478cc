// Pictures of the "PROGRAM" page: the header's transfer buttons and display frame, the
// favourites panel in both schemes and its tiles.
#include "PictureRegistry.h"

namespace
{
using juce::Colour;

// The gradient runs from the area's top to its bottom whatever the x, so one helper shades buttons
// and tiles of any width.
void fillRounded(juce::Graphics& g, juce::Rectangle<float> area, float corner, Colour top, Colour bottom)
{
    g.setGradientFill(juce::ColourGradient(top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle(area, corner);
}

void drawButton(juce::Graphics& g, int w, int h, bool pressed)
{
    // Inset by half a pixel so the one-pixel outline drawn on the same rectangle stays inside the
    // 80 x 24 image.
    const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float) w, (float) h).reduced(0.5f);
    fillRounded(g, area, 4.0f, Colour(pressed ? 0xff1c1c1c : 0xff585858), Colour(pressed ? 0xff3a3a3a : 0xff2b2b2b));
    if (! pressed)
    {
        g.setColour(Colour(0x40ffffff));
        // A light line at y = 2, from x = 4 to w - 4, marks the raised face; the pressed face has
        // none.
        g.drawHorizontalLine(2, 4.0f, (float) w - 4.0f);
    }
    g.setColour(Colour(pressed ? 0xff9a1a1a : 0xff808080));
    g.drawRoundedRectangle(area, 4.0f, 1.0f);
}

// A brushed-metal ring around the program display; the inside stays transparent so the black
// screen the header paints shows through.
void drawDisplayFrame(juce::Graphics& g, int w, int h)
{
    juce::Path ring;
    ring.addRoundedRectangle(0.0f, 0.0f, (float) w, (float) h, 6.0f);
    // With even-odd filling the inner rectangle is cut out of the outer one: for 264 x 52 the hole
    // is 216 x 46 at 24, 3, leaving a band 24 wide at the sides and 3 at the top and bottom.
    ring.addRoundedRectangle(24.0f, 3.0f, (float) w - 48.0f, (float) h - 6.0f, 3.0f);
    ring.setUsingNonZeroWinding(false);
    g.setGradientFill(juce::ColourGradient(Colour(0xffb8b8b8), 0.0f, 0.0f, Colour(0xff5c5c5c), 0.0f, (float) h, false));
    g.fillPath(ring);
    g.setColour(Colour(0xff2a2a2a));
    g.strokePath(ring, juce::PathStrokeType(1.0f));
    // Two screws, as on the instrument's panel.
    for (float x : { 12.0f, (float) w - 12.0f })
    {
        g.setColour(Colour(0xff3c3c3c));
        // The screws sit at x = 12 and w - 12 (252 for 264), in the side bands of the ring,
        // centred at h / 2.
        g.fillEllipse(x - 4.0f, (float) h / 2.0f - 4.0f, 8.0f, 8.0f);
        g.setColour(Colour(0xffd0d0d0));
        g.drawLine(x - 2.5f, (float) h / 2.0f, x + 2.5f, (float) h / 2.0f, 1.0f);
    }
}

// Rows are identical, so the picture compresses to little.
void drawPanel(juce::Graphics& g, int w, int h, bool dark)
{
    g.setGradientFill(juce::ColourGradient(Colour(dark ? 0xff2c2c2c : 0xffdadada), 0.0f, 0.0f,
                                           Colour(dark ? 0xff161616 : 0xffb4b4b4), 0.0f, (float) h, false));
    g.fillAll();
    g.setColour(Colour(dark ? 0xff444444 : 0xfff2f2f2));
    g.drawHorizontalLine(0, 0.0f, (float) w);
    g.setColour(Colour(dark ? 0xff0a0a0a : 0xff8c8c8c));
    // The dark line lies on the last row, h - 1 = 159 for the 160-high panel, opposite the light
    // line on row 0.
    g.drawHorizontalLine(h - 1, 0.0f, (float) w);
}

void drawTile(juce::Graphics& g, int w, int h, bool dragOver)
{
    // The 1.5 inset keeps the 3-pixel drag-over border, stroked centred on the rectangle's edge,
    // fully inside the image.
    const auto area = juce::Rectangle<float>(0.0f, 0.0f, (float) w, (float) h).reduced(1.5f);
    fillRounded(g, area, 6.0f, Colour(dragOver ? 0xff5a1010 : 0xff4a4a4a), Colour(dragOver ? 0xff2a0505 : 0xff202020));
    // The plate behind the number.
    g.setColour(Colour(0x50000000));
    // For the 86-wide tile the 60-wide plate starts at 43 - 30 = 13.
    g.fillRoundedRectangle((float) w / 2.0f - 30.0f, 14.0f, 60.0f, 24.0f, 3.0f);
    g.setColour(Colour(dragOver ? 0xffe03030 : 0xff8a8a8a));
    g.drawRoundedRectangle(area, 6.0f, dragOver ? 3.0f : 1.0f);
}

// Each pressed or drag-over picture has the same size as its normal one, so the two can replace
// each other in place.
const artwork_tool::PictureTable pictures { {
    { "Header/ButtonNormal", 80, 24, [](juce::Graphics& g, int w, int h) { drawButton(g, w, h, false); } },
    { "Header/ButtonPressed", 80, 24, [](juce::Graphics& g, int w, int h) { drawButton(g, w, h, true); } },
    { "Header/DisplayFrame", 264, 52, drawDisplayFrame },
    { "Favorite/Panel", 2160, 160, [](juce::Graphics& g, int w, int h) { drawPanel(g, w, h, false); } },
    { "Favorite/Panel.dark", 2160, 160, [](juce::Graphics& g, int w, int h) { drawPanel(g, w, h, true); } },
    { "Favorite/Tile", 86, 80, [](juce::Graphics& g, int w, int h) { drawTile(g, w, h, false); } },
    { "Favorite/TileDragOver", 86, 80, [](juce::Graphics& g, int w, int h) { drawTile(g, w, h, true); } },
} };
} // namespace
