/*
 * Paints a slow background once into an off-screen image in physical pixels, then copies that
 * image on each paint until the area, the pixel scale or the look changes.
 */
#include "ui/window/BackgroundCache.h"

namespace ui
{
namespace
{
// An opaque picture is kept without alpha, which makes every later copy a plain copy.
bool isOpaque(const juce::Image& image)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* line = pixels.getLinePointer(y);
        for (int x = 0; x < pixels.width; ++x)
            if (reinterpret_cast<const juce::PixelARGB*>(line + x * pixels.pixelStride)->getAlpha() != 0xFF)
                return false;
    }
    return true;
}
} // namespace

void BackgroundCache::draw(juce::Graphics& g, juce::Rectangle<int> area, int look, const Painter& paintBackground)
{
    if (area.isEmpty())
        return;

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Any change of size, position, display scale or look throws the kept image away, so moving
    // the area alone also repaints it.
    if (! image.isValid() || area != keptArea || scale != keptScale || look != keptLook)
    {
        // The image is sized in physical pixels: a 400 x 300 area at scale 1.5 gives 600 x 450.
        const int width = juce::roundToInt((float) area.getWidth() * scale);
        const int height = juce::roundToInt((float) area.getHeight() * scale);
        image = juce::Image(juce::Image::ARGB, juce::jmax(1, width), juce::jmax(1, height), true,
                            juce::SoftwareImageType());
        {
            juce::Graphics cached(image);
            cached.addTransform(juce::AffineTransform::scale(scale));
            paintBackground(cached);
        }
        // Alpha is dropped only when every pixel is fully opaque, which spares later copies any
        // blending.
        if (isOpaque(image))
            image = image.convertedToFormat(juce::Image::RGB);
        keptArea = area;
        keptScale = scale;
        keptLook = look;
    }

    if (scale == 1.0f)
        g.drawImageAt(image, area.getX(), area.getY());
    else
        g.drawImageTransformed(image, juce::AffineTransform::scale(1.0f / scale).translated(area.getPosition()));
}
} // namespace ui
