#pragma once

#include <cstddef>

namespace artwork
{
// One picture drawn at build time by tools/artwork: its PNG bytes and pixel size.
struct PictureData
{
    const char* name;
    const unsigned char* png;
    std::size_t pngSize;
    int width;
    int height;
};

// Written by the generator, sorted by name. When no picture is registered the table holds one
// empty entry and the count is 0.
extern const PictureData generatedPictures[];
extern const std::size_t generatedPictureCount;
} // namespace artwork
