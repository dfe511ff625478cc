#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace artwork_tool
{
// Draws one picture into the whole of an empty, transparent image of the picture's size.
using DrawFunction = std::function<void(juce::Graphics& g, int width, int height)>;

struct PictureSpec
{
    const char* name; // "Area/Picture", or "Area/Picture.dark" for the dark colour scheme
    int width;
    int height;
    DrawFunction draw;
};

// Every picture registered by the picture files, in registration order.
const std::vector<PictureSpec>& registeredPictures();

// A picture file registers its pictures with one static table of this type:
//     const artwork_tool::PictureTable pictures { { { "Area/Name", 240, 52, drawName }, ... } };
class PictureTable
{
public:
    PictureTable(std::initializer_list<PictureSpec> pictures);
};

// DejaVu Sans from the Debian font package, loaded from its file, so that the pictures do not
// depend on which fonts the build machine has installed or how it finds them.
juce::Font sansFont(float height, bool bold = false);
} // namespace artwork_tool
