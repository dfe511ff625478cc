/*
 * Supplies the application picture from data embedded at build time, or an invalid image when
 * there is none, and the window icon from the artwork store.
 */
#include "ui/window/ApplicationIcon.h"

#include "resources/Artwork.h"

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

namespace ui
{
juce::Image applicationIcon()
{
#if SVTN_HAS_BINARY_DATA
    return juce::ImageCache::getFromMemory(SvtnBinaryData::ApplicationIcon_png, SvtnBinaryData::ApplicationIcon_pngSize);
#else
    return {};
#endif
}

juce::Image windowIcon()
{
    return artwork::getImage("Window/Icon");
}
} // namespace ui
