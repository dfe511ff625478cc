// Writes the application's icon at the sizes of the desktop's hicolor icon theme, as
// <folder>/<N>x<N>/apps/sorvatone-patch-archive.png, for the install.
//
// Usage: desktop-icon-generator <folder>

#include "ui/window/ApplicationIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
// Sizes are written in this order. A failure at one size ends the run, and the sizes before it
// stay on disk.
constexpr int iconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256, 512 };

// Halving first keeps the small sizes sharp; one large resampling step would skip pixels.
juce::Image scaledTo(juce::Image image, int size)
{
    // From a 1024-pixel icon to 48, the loop halves to 512, 256, 128 and 64, then stops because 64
    // < 96. The step below then rescales once to 48. This relies on main having checked that the
    // icon is square, since the last step is size by size.
    while (image.getWidth() >= size * 2)
        image = image.rescaled(image.getWidth() / 2, image.getHeight() / 2, juce::Graphics::highResamplingQuality);
    if (image.getWidth() != size)
        image = image.rescaled(size, size, juce::Graphics::highResamplingQuality);
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage, 1 means no square icon or a file that cannot be written,
    // and 0 means every size was written.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: desktop-icon-generator <folder>\n");
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI framework;
    const auto icon = ui::applicationIcon().convertedToFormat(juce::Image::ARGB);
    if (! icon.isValid() || icon.getWidth() != icon.getHeight())
    {
        std::fprintf(stderr, "desktop-icon-generator: the application has no square icon\n");
        return 1;
    }

    // A relative folder is taken from the current working directory; an absolute one stands as
    // given.
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    for (const int size : iconSizes)
    {
        const auto file = folder.getChildFile(juce::String(size) + "x" + juce::String(size))
                              .getChildFile("apps")
                              .getChildFile("sorvatone-patch-archive.png");
        file.getParentDirectory().createDirectory();
        // Deleted first because juce::FileOutputStream appends to an existing file instead of
        // replacing it.
        file.deleteFile();
        juce::FileOutputStream out(file);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream(scaledTo(icon, size), out))
        {
            std::fprintf(stderr, "desktop-icon-generator: cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
