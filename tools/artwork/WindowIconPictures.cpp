// The window icon: the application's 512 x 512 picture made small once, here, at the size the
// windows hand to the window manager. Making it at start-up meant decoding the large picture and
// scaling it down while the first window waited.

#include "PictureRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int windowIconSize = 64;

void drawWindowIcon(juce::Graphics& g, int width, int height)
{
    const juce::File file { juce::String(SVTN_ARTWORK_APPLICATION_ICON) };
    const auto icon = juce::ImageFileFormat::loadFrom(file);
    if (! icon.isValid())
    {
        std::fprintf(stderr, "artwork: cannot read the application icon %s\n", file.getFullPathName().toRawUTF8());
        std::exit(1);
    }
    // As Image::rescaled draws it, so the window manager is given the picture it was given before.
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImageTransformed(icon, juce::AffineTransform::scale((float) width / (float) icon.getWidth(),
                                                              (float) height / (float) icon.getHeight()),
                           false);
}

const artwork_tool::PictureTable pictures { { { "Window/Icon", windowIconSize, windowIconSize, drawWindowIcon } } };
} // namespace
