/*
 * Collects the pictures that picture files register through static PictureTable objects, and
 * supplies the fonts they draw with. Each table's constructor appends its entries to a
 * function-local vector made on first use, so registration works in whatever order the static
 * tables are initialised. Each font file is read once and kept, and an unreadable or empty font
 * file ends the program.
 */
#include "PictureRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace artwork_tool
{
namespace
{
std::vector<PictureSpec>& registry()
{
    static std::vector<PictureSpec> pictures;
    return pictures;
}

juce::Typeface::Ptr loadTypeface(const char* fileName)
{
    const auto file = juce::File(SVTN_ARTWORK_FONT_DIR).getChildFile(fileName);
    juce::MemoryBlock data;
    if (! file.loadFileAsData(data) || data.getSize() == 0)
    {
        std::fprintf(stderr, "artwork: cannot read the font %s\n", file.getFullPathName().toRawUTF8());
        std::exit(1);
    }
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}
} // namespace

const std::vector<PictureSpec>& registeredPictures()
{
    return registry();
}

PictureTable::PictureTable(std::initializer_list<PictureSpec> pictures)
{
    for (const auto& picture : pictures)
        registry().push_back(picture);
}

juce::Font sansFont(float height, bool bold)
{
    static const auto regular = loadTypeface("DejaVuSans.ttf");
    static const auto boldFace = loadTypeface("DejaVuSans-Bold.ttf");
    return juce::Font(bold ? boldFace : regular).withHeight(height);
}
} // namespace artwork_tool
