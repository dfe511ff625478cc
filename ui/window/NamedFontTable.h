#pragma once

#include <array>

namespace ui
{
struct NamedFontEntry
{
    const char* key;
    float height;
};

// The application's named fonts with their heights, in the order start-up registers them. A key
// that appears twice keeps its first height, because registration never replaces a font.
extern const std::array<NamedFontEntry, 31> namedFontTable;
} // namespace ui
