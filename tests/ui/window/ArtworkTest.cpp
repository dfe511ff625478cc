/*
 * Checks the embedded picture catalogue: each named picture decodes from its PNG at its recorded
 * size and matches both the cached image and the drawable built from it, the product logo exists
 * for the standard and dark schemes with dark or light ink on a mostly clear field, and an unknown
 * name gives null or an invalid image.
 */
#include "resources/Artwork.h"

#include <gtest/gtest.h>

TEST(Artwork, EveryPictureDecodesAtItsSize)
{
    const auto names = artwork::getPictureNames();
    ASSERT_TRUE(names.contains("Logo/Product"));
    // Every picture is reached three ways, raw PNG, cached image and drawable, and all three must
    // agree with the width and height stored beside the bytes.
    for (const auto& name : names)
    {
        SCOPED_TRACE(name);
        const auto* data = artwork::findPicture(name);
        ASSERT_NE(data, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom(data->png, data->pngSize);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), data->width);
        EXPECT_EQ(image.getHeight(), data->height);
        EXPECT_EQ(artwork::getImage(name).getBounds(), image.getBounds());
        auto drawable = artwork::createDrawable(name);
        ASSERT_NE(drawable, nullptr);
        EXPECT_EQ(drawable->getDrawableBounds().toNearestInt(), image.getBounds());
    }
}

TEST(Artwork, TheLogoIsDrawnForBothSchemes)
{
    const auto standard = artwork::getImage("Logo/Product", false);
    const auto dark = artwork::getImage("Logo/Product", true);
    ASSERT_TRUE(standard.isValid());
    ASSERT_TRUE(dark.isValid());
    EXPECT_EQ(standard.getBounds(), juce::Rectangle<int>(0, 0, 240, 52));
    EXPECT_EQ(dark.getBounds(), standard.getBounds());

    // Dark ink on the standard scheme's light window, light ink on the dark one; the rest clear.
    const auto inkLevel = [](const juce::Image& image, bool darkest) {
        // The level starts at the opposite extreme, 1 when looking for the darkest, so the first
        // opaque pixel sets it; pixels with partial alpha count neither as ink nor as clear.
        float level = darkest ? 1.0f : 0.0f;
        int opaque = 0, clear = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                if (pixel.getAlpha() == 255)
                {
                    ++opaque;
                    level = darkest ? std::min(level, pixel.getBrightness()) : std::max(level, pixel.getBrightness());
                }
                clear += pixel.getAlpha() == 0 ? 1 : 0;
            }
        EXPECT_GT(opaque, 200) << "the logo has ink";
        // For the 240 by 52 logo that means more than 6240 fully clear pixels.
        EXPECT_GT(clear, image.getWidth() * image.getHeight() / 2) << "the logo lets the window show through";
        return level;
    };
    EXPECT_LT(inkLevel(standard, true), 0.2f);
    EXPECT_GT(inkLevel(dark, false), 0.8f);
}

TEST(Artwork, UnknownNamesAndMissingDarkVersionsAreHandled)
{
    EXPECT_EQ(artwork::findPicture("No/Such"), nullptr);
    EXPECT_FALSE(artwork::getImage("No/Such").isValid());
    EXPECT_EQ(artwork::createDrawable("No/Such"), nullptr);
    EXPECT_EQ(artwork::nameForScheme("Logo/Product", true), "Logo/Product.dark");
    EXPECT_EQ(artwork::nameForScheme("Logo/Product", false), "Logo/Product");
    // A name with no dark variant comes back unchanged.
    EXPECT_EQ(artwork::nameForScheme("No/Such", true), "No/Such");
}
