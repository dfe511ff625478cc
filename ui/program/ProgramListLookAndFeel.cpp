/*
 * Draws the program list's scroll bars and table header, and takes its focus outlines from the
 * default look-and-feel. Two palettes, dark and standard, are kept, and each draw picks one by
 * asking whether the device is dark, so a change shows on the next repaint. A scroll bar is
 * painted in layers: the background, a rounded slot filled with a gradient, a shade across the
 * slot, the thumb, a shade on the far half of the thumb, and a thin outline around the thumb.
 */
#include "ui/program/ProgramListLookAndFeel.h"

#include "ui/window/DefaultLookAndFeel.h"

namespace x52718_ui
{
namespace
{
// The scroll-bar background, the thumb, the two ends of the slot gradient, the fill of the arrow
// buttons and the header fill.
struct Colours
{
    juce::Colour background, thumb, trackFirst, trackSecond, buttonFill, header;
};

const Colours& currentColours()
{
    // Function-local statics, built on the first call. In the dark palette both slot ends are the
    // same colour, so the slot gradient is flat.
    static const Colours dark { juce::Colour(0xff111111), juce::Colour(0xff111111),
                                juce::Colour(0xff111111).overlaidWith(juce::Colour(0x22ffffff)),
                                juce::Colour(0xff111111).overlaidWith(juce::Colour(0x22ffffff)),
                                juce::Colour(0xff333333), juce::Colour(0xff111111) };
    static const Colours standard { juce::Colour(0xff222222), juce::Colour(0xff666666),
                                    juce::Colour(0xff666666).overlaidWith(juce::Colour(0x44000000)),
                                    juce::Colour(0xff666666).overlaidWith(juce::Colour(0x19000000)),
                                    juce::Colour(0xff444444), juce::Colour(0xff3f3f3f) };
    return DefaultLookAndFeel::isDarkDevice() ? dark : standard;
}
} // namespace

void ProgramListLookAndFeel::drawScrollbarButton(juce::Graphics& g, juce::ScrollBar&, int width, int height,
                                                 int direction, bool, bool, bool isButtonDown)
{
    const float w = (float) width, h = (float) height;
    juce::Path triangle;
    switch (direction)
    {
        // Directions 0 to 3 point up, right, down and left; any other value also gets the
        // left-pointing triangle.
        case 0: triangle.addTriangle(w * 0.5f, h * 0.2f, w * 0.1f, h * 0.7f, w * 0.9f, h * 0.7f); break;
        case 1: triangle.addTriangle(w * 0.8f, h * 0.5f, w * 0.3f, h * 0.1f, w * 0.3f, h * 0.9f); break;
        case 2: triangle.addTriangle(w * 0.5f, h * 0.8f, w * 0.1f, h * 0.3f, w * 0.9f, h * 0.3f); break;
        default: triangle.addTriangle(w * 0.2f, h * 0.5f, w * 0.7f, h * 0.1f, w * 0.7f, h * 0.9f); break;
    }
    const auto fill = currentColours().buttonFill;
    // A pressed button is drawn in a contrasting shade of the fill.
    g.setColour(isButtonDown ? fill.contrasting(0.2f) : fill);
    g.fillPath(triangle);
    g.setColour(juce::Colour(0x80888888));
    g.strokePath(triangle, juce::PathStrokeType(0.5f));
}

void ProgramListLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollBar, int x, int y, int width,
                                           int height, bool isScrollbarVertical, int thumbStartPosition,
                                           int thumbSize, bool, bool)
{
    const auto& palette = currentColours();
    g.setColour(palette.background);
    g.fillRect(x, y, width, height);

    // The slot is inset 1 px only when both sides exceed 15 px, and the thumb 1 px more. Example:
    // a vertical bar 12 wide gives slotIndent 0 and thumbIndent 1, so the thumb is 10 wide with
    // corner radius 5.
    const float slotIndent = juce::jmin(width, height) > 15 ? 1.0f : 0.0f;
    const float thumbIndent = slotIndent + 1.0f;
    const float fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    juce::Path slot, thumb;
    if (isScrollbarVertical)
    {
        slot.addRoundedRectangle(fx + slotIndent, fy + slotIndent, fw - slotIndent * 2.0f, fh - slotIndent * 2.0f,
                                 (fw - slotIndent * 2.0f) * 0.5f);
        // With thumbSize 0 the thumb path stays empty, so its fill, shade and outline draw
        // nothing.
        if (thumbSize > 0)
            thumb.addRoundedRectangle(fx + thumbIndent, (float) thumbStartPosition + thumbIndent,
                                      fw - thumbIndent * 2.0f, (float) thumbSize - thumbIndent * 2.0f,
                                      (fw - thumbIndent * 2.0f) * 0.5f);
    }
    else
    {
        slot.addRoundedRectangle(fx + slotIndent, fy + slotIndent, fw - slotIndent * 2.0f, fh - slotIndent * 2.0f,
                                 (fh - slotIndent * 2.0f) * 0.5f);
        if (thumbSize > 0)
            thumb.addRoundedRectangle((float) thumbStartPosition + thumbIndent, fy + thumbIndent,
                                      (float) thumbSize - thumbIndent * 2.0f, fh - thumbIndent * 2.0f,
                                      (fh - thumbIndent * 2.0f) * 0.5f);
    }

    auto first = palette.trackFirst, second = palette.trackSecond;
    // A track colour set on the bar, or found through its look-and-feel, replaces both gradient
    // ends, giving a flat slot.
    if (scrollBar.isColourSpecified(juce::ScrollBar::trackColourId) || isColourSpecified(juce::ScrollBar::trackColourId))
        first = second = scrollBar.findColour(juce::ScrollBar::trackColourId);

    // The slot gradient runs across the bar's thickness and reaches its second colour at 70% of
    // it.
    const juce::Point<float> far = isScrollbarVertical ? juce::Point<float>(fx + fw * 0.7f, fy)
                                                       : juce::Point<float>(fx, fy + fh * 0.7f);
    g.setGradientFill(juce::ColourGradient(first, fx, fy, second, far.x, far.y, false));
    g.fillPath(slot);

    // Both points share one coordinate on the bar's long axis, so this shade varies only across
    // the thickness, from 60% of it to the far edge.
    const auto shadeFrom = isScrollbarVertical ? juce::Point<float>(fx + fw * 0.6f, 0.0f) : juce::Point<float>(0.0f, fy + fh * 0.6f);
    const auto shadeTo = isScrollbarVertical ? juce::Point<float>(fx + fw, 0.0f) : juce::Point<float>(0.0f, fy + fh);
    g.setGradientFill(juce::ColourGradient(juce::Colours::transparentBlack, shadeFrom, juce::Colour(0x19000000), shadeTo, false));
    g.fillPath(slot);

    g.setColour(palette.thumb);
    g.fillPath(thumb);

    {
        // The saved state restores the clip afterwards. The clip keeps only the far half of the
        // bar, so the shade darkens only that half of the thumb.
        juce::Graphics::ScopedSaveState state(g);
        if (isScrollbarVertical)
            g.reduceClipRegion(x + width / 2, y, width, height);
        else
            g.reduceClipRegion(x, y + height / 2, width, height);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0x10000000), shadeFrom, juce::Colours::transparentBlack, shadeTo, false));
        g.fillPath(thumb);
    }

    // The outline is stroked last, so it lies on top of both thumb fills.
    g.setColour(juce::Colour(0x4c000000));
    g.strokePath(thumb, juce::PathStrokeType(0.4f));
}

void ProgramListLookAndFeel::drawTableHeaderBackground(juce::Graphics& g, juce::TableHeaderComponent& header)
{
    // The whole header is filled with the palette's header colour; nothing else is drawn.
    g.fillAll(currentColours().header);
    juce::ignoreUnused(header);
}

std::unique_ptr<juce::FocusOutline> ProgramListLookAndFeel::createFocusOutlineForComponent(juce::Component&)
{
    return DefaultLookAndFeel::makeFocusOutline();
}
} // namespace x52718_ui
