/*
 * Checks that BackgroundCache gives the same pixels as drawing the painter directly, at device
 * scales 1 and 2, both on the paint that fills the cache and on the one that copies from it, and
 * that it calls the painter again only when the area, the look value or the graphics scale
 * changes. Comparisons allow a difference of one per channel.
 */
#include "resources/Artwork.h"
#include "ui/window/BackgroundCache.h"

#include <gtest/gtest.h>

namespace
{
// The largest difference of any channel of any pixel of two images of the same size.
int largestDifference(const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb(b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < pa.height; ++y)
        for (int x = 0; x < pa.width; ++x)
        {
            const auto ca = pa.getPixelColour(x, y);
            const auto cb = pb.getPixelColour(x, y);
            // The channel getters give unsigned bytes, which promote to int before subtracting, so
            // a negative difference survives until abs.
            for (auto d : { ca.getRed() - cb.getRed(), ca.getGreen() - cb.getGreen(), ca.getBlue() - cb.getBlue(),
                            ca.getAlpha() - cb.getAlpha() })
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

// A picture stretched over most of the area and a half-transparent one beside it, on a page that
// already holds a colour: both the opaque and the translucent parts must look as drawn directly.
struct Scene
{
    void operator()(juce::Graphics& g) const
    {
        // One drawable is stretched opaque over 500 by 300, the other centred at half opacity in a
        // box from x 400 to 700, reaching past the first.
        metal->drawWithin(g, { 0.0f, 0.0f, 500.0f, 300.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
        keyboard->drawWithin(g, { 400.0f, 100.0f, 300.0f, 200.0f }, juce::RectanglePlacement::centred, 0.5f);
    }
    std::unique_ptr<juce::Drawable> metal = artwork::createDrawable("Tuning/PaneBackground");
    std::unique_ptr<juce::Drawable> keyboard = artwork::createDrawable("Tuning/Keyboard");
};

juce::Image page(float scale)
{
    // The page is in device pixels, 800 by 400 at scale 1 and 1600 by 800 at scale 2, and filled
    // opaque so the half-transparent drawing blends onto it.
    juce::Image image(juce::Image::ARGB, juce::roundToInt(800 * scale), juce::roundToInt(400 * scale), true);
    image.clear(image.getBounds(), juce::Colour(0xff336699));
    return image;
}
} // namespace

TEST(BackgroundCache, LooksAsDrawnDirectlyAtEveryPixelScale)
{
    Scene scene;
    ASSERT_NE(scene.metal, nullptr);
    ASSERT_NE(scene.keyboard, nullptr);
    const juce::Rectangle<int> area(30, 20, 700, 330);

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE(scale);
        auto direct = page(scale);
        {
            juce::Graphics g(direct);
            g.addTransform(juce::AffineTransform::scale(scale));
            // The cache receives only the area, so the direct reference clips to it and moves the
            // origin to its corner by hand.
            g.reduceClipRegion(area);
            g.setOrigin(area.getPosition());
            scene(g);
        }

        ui::BackgroundCache cache;
        for (int paint = 0; paint < 2; ++paint) // drawn, then copied
        {
            auto cached = page(scale);
            {
                juce::Graphics g(cached);
                g.addTransform(juce::AffineTransform::scale(scale));
                // Scene is move-only because of its unique_ptr members, so it is passed through
                // std::ref.
                cache.draw(g, area, 0, std::ref(scene));
            }
            EXPECT_LE(largestDifference(direct, cached), 1) << "paint " << paint;
        }
    }
}

TEST(BackgroundCache, DrawsAgainOnlyWhenAreaScaleOrLookChange)
{
    int drawn = 0;
    const auto painter = [&drawn](juce::Graphics& g)
    {
        ++drawn;
        g.fillAll(juce::Colours::orange);
    };
    juce::Image image(juce::Image::ARGB, 300, 200, true);
    ui::BackgroundCache cache;
    const auto paint = [&](juce::Rectangle<int> area, int look, float scale = 1.0f)
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        cache.draw(g, area, look, painter);
    };

    // Trace: a repeat with the same area and look draws nothing new (1), width 120 draws (2), look
    // 1 draws (3), scale 1.5 draws (4), and repeating that call reuses the cache (still 4).
    paint({ 0, 0, 100, 50 }, 0);
    paint({ 0, 0, 100, 50 }, 0);
    EXPECT_EQ(drawn, 1);
    paint({ 0, 0, 120, 50 }, 0);
    EXPECT_EQ(drawn, 2);
    paint({ 0, 0, 120, 50 }, 1);
    EXPECT_EQ(drawn, 3);
    paint({ 0, 0, 120, 50 }, 1, 1.5f);
    EXPECT_EQ(drawn, 4);
    paint({ 0, 0, 120, 50 }, 1, 1.5f);
    EXPECT_EQ(drawn, 4);
    // Pixel 60,30 lies inside the 120 by 50 area scaled by 1.5 to 180 by 75, so it shows the
    // orange that was cached.
    EXPECT_EQ(image.getPixelAt(60, 30), juce::Colours::orange);
}
