#include "resources/Artwork.h"
#include "tuning/TuningPaneComponent.h"

#include <gtest/gtest.h>

namespace
{
// Whether the picture is decoded and kept (juce::ImageCache keys pictures by their data).
bool isDecoded(const juce::String& name)
{
    const auto* picture = artwork::findPicture(name);
    return picture != nullptr
           && juce::ImageCache::getFromHashCode((juce::int64) (juce::pointer_sized_int) picture->png).isValid();
}

void forgetDecodedPictures()
{
    juce::ImageCache::releaseUnusedImages();
}

void paint(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
}
} // namespace

// The page's large pictures take far longer to decode than the window takes to build, and the
// page is not shown at start: they are decoded when the page is first drawn, or ahead of that on
// a thread of their own.
TEST(TuningPanePictures, DecodedWhenFirstDrawnNotWhenBuilt)
{
    forgetDecodedPictures();
    const auto names = TuningPaneComponent::pictureNames(false);
    ASSERT_EQ(names, (juce::StringArray { "Tuning/PaneBackground", "Tuning/PaneOverlay", "Tuning/Keyboard" }));
    for (const auto& name : names)
        ASSERT_FALSE(isDecoded(name)) << name;

    TuningPaneComponent pane;
    for (const auto& name : names)
        EXPECT_FALSE(isDecoded(name)) << name << " decoded by building the page";

    paint(pane);
    for (const auto& name : names)
        EXPECT_TRUE(isDecoded(name)) << name << " drawn";
    // The dark scheme's versions wait for the dark scheme.
    for (const auto& name : TuningPaneComponent::pictureNames(true))
        EXPECT_FALSE(isDecoded(name)) << name;
}

TEST(TuningPanePictures, DecodedAheadAreTheOnesThePageDraws)
{
    forgetDecodedPictures();
    for (const bool dark : { false, true })
    {
        const auto names = TuningPaneComponent::pictureNames(dark);
        EXPECT_EQ(names.size(), 3) << dark;
        artwork::BackgroundDecoder decoder(names);
        const auto start = juce::Time::getMillisecondCounter();
        while (! decoder.isDone() && juce::Time::getMillisecondCounter() - start < 20000)
            juce::Thread::sleep(5);
        ASSERT_TRUE(decoder.isDone());
        for (const auto& name : names)
        {
            EXPECT_TRUE(artwork::findPicture(name) != nullptr) << name;
            EXPECT_TRUE(isDecoded(name)) << name;
            // What the page draws is the picture decoded ahead, not a second copy.
            const auto drawable = artwork::createDrawable(name);
            auto* shown = dynamic_cast<juce::DrawableImage*>(drawable.get());
            ASSERT_NE(shown, nullptr) << name;
            const juce::Image::BitmapData drawn(shown->getImage(), juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData kept(artwork::getImage(name), juce::Image::BitmapData::readOnly);
            EXPECT_EQ(drawn.data, kept.data) << name;
        }
        if (dark)
        {
            EXPECT_TRUE(names.contains("Tuning/Keyboard.dark"));
        }
    }

}

TEST(TuningPanePictures, LazyPicturesOfUnknownNamesAreEmpty)
{
    artwork::LazyImage image("No/Such");
    artwork::LazyDrawable drawable("No/Such");
    EXPECT_FALSE(image.get().isValid());
    EXPECT_EQ(drawable.get(), nullptr);

    forgetDecodedPictures();
    artwork::LazyImage light("Tuning/KeyLight3");
    EXPECT_FALSE(isDecoded("Tuning/KeyLight3"));
    EXPECT_EQ(light.get().getWidth(), artwork::findPicture("Tuning/KeyLight3")->width);
    EXPECT_TRUE(isDecoded("Tuning/KeyLight3"));
}
