/*
 * Tests FontLibrary, the singleton mapping string keys to fonts, with the typeface resolving
 * behind it, EmbeddedTypeface and ImageTextButton. Before start-up every key gives one typeface at
 * 18; start-up registers a fixed table of keys and makes 16 the fallback for any other key. The
 * first registration of a key stays, and findFont points at the stored font, so a change through
 * it reaches later getFont calls but not copies already made. The typeface tests compare the
 * built-in face, one prepared on a worker thread, and the one EmbeddedTypeface builds from the
 * same bytes against what the framework produces.
 */
#include "tests/ui/UiTestSupport.h"

#include "ui/window/EmbeddedTypeface.h"
#include "ui/window/FontLibrary.h"
#include "ui/window/ImageTextButton.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

#include <gtest/gtest.h>

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

#include <thread>
#include <utility>

using svtn_ui_test::freshStartedFontLibrary;

TEST(FontLibrary, BeforeStartUpEveryKeyGivesTheTypefaceAt18)
{
    // Deleting the instance makes getInstance build a library that has not been started.
    delete ui::FontLibrary::getInstanceWithoutCreating();
    auto* library = ui::FontLibrary::getInstance();

    // Even the empty key gets the default, and since nothing is registered yet, findFont returns
    // null below.
    for (const char* key : { "Label", "ProgramListName", "" })
    {
        const auto font = library->getFont(key);
        EXPECT_EQ(font.getTypefaceName(), "Arial Unicode MS") << key;
        EXPECT_FLOAT_EQ(font.getHeight(), 18.0f) << key;
    }
    const std::array<float, 6> sizes { { 12, 14, 16, 18, 20, 22 } };
    EXPECT_EQ(library->getSizeList(), sizes);
    EXPECT_EQ(library->findFont("Label"), nullptr);
}

TEST(FontLibrary, StartUpRegistersTheNamedFontsAtTheirHeights)
{
    auto& library = freshStartedFontLibrary();

    const std::vector<std::pair<const char*, float>> expected {
        { "ProgramListNumber", 16 }, { "ProgramListName", 18 }, { "ProgramListVoiceMode", 16 },
        { "ProgramListSliderAssign", 16 }, { "ProgramListVco1Wave", 16 }, { "ProgramListVco2Wave", 16 },
        { "ProgramListCategory", 16 }, { "FavoriteDisplayNumber", 18 }, { "ProgramListScaleSet", 16 },
        { "FavoriteDisplayName", 16 }, { "PresetListItemPresetData", 16 }, { "PresetListItemProgram", 16 },
        { "MidiCommunicationDialogStatus", 18 }, { "MidiCommunicationDialogDetail", 16 },
        { "HeaderModeButton", 12 }, { "HeaderProgDisplay", 18 }, { "TabBarButton", 12 },
        { "PopupMenu", 16 }, { "TextButton", 16 }, { "ImageTextButton", 16 }, { "Label", 16 },
        { "AlertWindow", 16 }, { "AlertWindowTitle", 18 }, { "AlertWindowMessage", 16 },
        { "TabButton", 18 }, { "DialogText", 20 }, { "TuningDisplayNumber", 16 },
        { "UserScaleButton", 16 }, { "TuningSliderCent", 16 }, { "TuningSliderNote", 16 },
    };
    for (const auto& [key, height] : expected)
    {
        const auto* font = library.findFont(key);
        // TabBarButton is listed at 12 because its first registration is the one that stays.
        ASSERT_NE(font, nullptr) << key;
        EXPECT_FLOAT_EQ(font->getHeight(), height) << key;
        EXPECT_EQ(font->getTypefaceName(), "Arial Unicode MS") << key;
        EXPECT_FALSE(font->isBold() || font->isItalic() || font->isUnderlined()) << key;
    }

    // An unknown key, and a known one in other letter case, give the default font of start-up.
    for (const char* key : { "NoSuchKey", "label", "TABBUTTON" })
    {
        // Lookup is case sensitive, so label and TABBUTTON miss and get the fallback 16, not the
        // 16 of Label or the 18 of TabButton.
        const auto font = library.getFont(key);
        EXPECT_FLOAT_EQ(font.getHeight(), 16.0f) << key;
        EXPECT_EQ(font.getTypefaceName(), "Arial Unicode MS") << key;
    }
}

TEST(FontLibrary, TheFirstFontRegisteredUnderAKeyStays)
{
    auto& library = freshStartedFontLibrary();
    // The table registers "TabBarButton" at 12 and later at 16.
    EXPECT_FLOAT_EQ(library.getFont("TabBarButton").getHeight(), 12.0f);

    // A second addFont under a taken key is ignored; a new key is stored at the height given.
    library.addFont("TabBarButton", juce::Font(30.0f));
    EXPECT_FLOAT_EQ(library.getFont("TabBarButton").getHeight(), 12.0f);

    library.addFont("Extra", juce::Font(30.0f));
    EXPECT_FLOAT_EQ(library.getFont("Extra").getHeight(), 30.0f);
}

TEST(FontLibrary, AHeightChangedInPlaceReachesLaterLookupsButNotCopies)
{
    auto& library = freshStartedFontLibrary();
    // getFont hands back a copy, so this one keeps 18 after the stored font changes.
    const auto copied = library.getFont("ProgramListName");

    library.findFont("ProgramListName")->setHeight(15.0f);

    EXPECT_FLOAT_EQ(library.getFont("ProgramListName").getHeight(), 15.0f);
    EXPECT_FLOAT_EQ(copied.getHeight(), 18.0f);
}

namespace
{
// Glyph outlines of the text in the font, as the framework would draw them.
juce::Rectangle<float> outlineBounds(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0, 0);
    juce::Path path;
    glyphs.createPath(path);
    return path.getBounds();
}
} // namespace

TEST(FontLibrary, TheApplicationTypefaceRendersWithTheBuiltInFont)
{
    // An English locale keeps the resolver on the built-in face; a Japanese one may pick an
    // installed CJK face instead.
    svtn_ui_test::ScopedLocale english("en_GB.UTF-8");
    auto& library = freshStartedFontLibrary();

    const auto font = library.getFont("Label");
    auto typeface = font.getTypefacePtr();
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "DejaVu Sans");
    EXPECT_EQ(typeface.get(), library.getTypefaceResolver().getApplicationTypeface().get()); // the built-in copy
    // A width above 40 for this text shows the glyphs really produce outlines.
    EXPECT_GT(outlineBounds(font, "Write ALL").getWidth(), 40.0f);

    // Framework widgets that use the plain sans-serif font get the same face.
    EXPECT_EQ(juce::Font(14.0f).getTypefacePtr().get(), typeface.get());
}

TEST(FontLibrary, ABuiltInTypefacePreparedOnAWorkerGoesToTheNextResolverOnlyAndLaysOutAsAFreshOne)
{
    svtn_ui_test::ScopedLocale english("en_GB.UTF-8");
    // The face is prepared on a thread that is joined before any resolver exists; the first
    // resolver built, prepared, takes it, and the second, fresh, loads its own, so the two
    // pointers differ.
    std::thread([] { ui::TypefaceResolvingLookAndFeel::prepareBuiltInTypeface(); }).join();
    ui::TypefaceResolvingLookAndFeel prepared, fresh;
    ASSERT_NE(prepared.getApplicationTypeface(), nullptr);
    ASSERT_NE(fresh.getApplicationTypeface(), nullptr);
    EXPECT_NE(prepared.getApplicationTypeface().get(), fresh.getApplicationTypeface().get());
    EXPECT_EQ(prepared.getApplicationTypeface()->getName(), "DejaVu Sans");

    // Characters loaded ahead and ones loaded on first use, with kerning between them.
    const auto text = juce::String(juce::CharPointer_UTF8("AVATAR Wa 12.5 \xc3\xa9t\xc3\xa9 \xe2\x99\xaf"));
    // Glyph numbers and x offsets together capture both the characters chosen and the kerning
    // between them.
    const auto layout = [&text](const juce::Typeface::Ptr& typeface) {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions(text, glyphs, offsets);
        return std::make_pair(glyphs, offsets);
    };
    // Equal results show that glyphs loaded ahead on the worker and glyphs loaded on first use lay
    // out identically.
    EXPECT_EQ(layout(prepared.getApplicationTypeface()), layout(fresh.getApplicationTypeface()));
}

#if SVTN_HAS_BINARY_DATA
TEST(EmbeddedTypeface, ShapesAndLaysOutTextAsTheFrameworksTypefaceOfTheSameData)
{
    // Both faces are built from the same embedded font bytes, the framework's own being the
    // reference.
    juce::Typeface::Ptr own = new ui::EmbeddedTypeface(SvtnBinaryData::DejaVuSans_ttf,
                                                       (size_t) SvtnBinaryData::DejaVuSans_ttfSize);
    const auto framework = juce::Typeface::createSystemTypefaceFor(SvtnBinaryData::DejaVuSans_ttf,
                                                                   (size_t) SvtnBinaryData::DejaVuSans_ttfSize);
    EXPECT_EQ(own->getName(), framework->getName());
    EXPECT_EQ(own->getStyle(), framework->getStyle());
    EXPECT_FLOAT_EQ(own->getAscent(), framework->getAscent());
    EXPECT_FLOAT_EQ(own->getDescent(), framework->getDescent());

    // Kerned pairs, accents, a curved and a straight glyph, a character the font lacks (the
    // private use area), the default character in its place.
    const auto text = juce::String(juce::CharPointer_UTF8("AVATAR To Wa 12.5% Ã©tÃ© â¯ Sgî@"));
    juce::Array<int> ownGlyphs, frameworkGlyphs;
    juce::Array<float> ownOffsets, frameworkOffsets;
    own->getGlyphPositions(text, ownGlyphs, ownOffsets);
    framework->getGlyphPositions(text, frameworkGlyphs, frameworkOffsets);
    // Glyph numbers and offsets must match exactly, including the default glyph put in for the
    // character the font lacks.
    EXPECT_EQ(ownGlyphs, frameworkGlyphs);
    EXPECT_EQ(ownOffsets, frameworkOffsets);
    EXPECT_FLOAT_EQ(own->getStringWidth(text), framework->getStringWidth(text));
    EXPECT_LT(own->getStringWidth("AV"), own->getStringWidth("A") + own->getStringWidth("V")); // kerned

    // Every glyph of the text, the substituted one included, must give the same success flag and
    // the same outline path.
    for (const auto glyph : ownGlyphs)
    {
        juce::Path ownOutline, frameworkOutline;
        EXPECT_EQ(own->getOutlineForGlyph(glyph, ownOutline), framework->getOutlineForGlyph(glyph, frameworkOutline));
        EXPECT_EQ(ownOutline.toString(), frameworkOutline.toString()) << glyph;
    }
}
#endif

TEST(EmbeddedTypeface, DataFreeTypeCannotReadIsNotValid)
{
    const char notAFont[] = "not a font at all, just some bytes";
    // Bytes that are not a font and a length of zero both leave the typeface invalid.
    EXPECT_FALSE(ui::EmbeddedTypeface(notAFont, sizeof(notAFont)).isValid());
    EXPECT_FALSE(ui::EmbeddedTypeface(notAFont, 0).isValid());
}

TEST(FontLibrary, AJapaneseInterfaceUsesAnInstalledCjkFontWhenThereIsOne)
{
    svtn_ui_test::ScopedLocale japanese("ja_JP.UTF-8");
    ui::TypefaceResolvingLookAndFeel resolver;
    auto typeface = resolver.getApplicationTypeface();
    ASSERT_NE(typeface, nullptr);

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions(juce::String(juce::CharPointer_UTF8("\xe3\x81\x82")), glyphs, offsets);
    // Whichever face is chosen, the character must lay out as a single glyph.
    ASSERT_EQ(glyphs.size(), 1);

    const auto installed = juce::Font::findAllTypefaceNames();
    // These family names are the CJK faces the test looks for; with none installed the resolver
    // must keep the built-in face and the rest is skipped.
    const bool anyCjkFont = installed.contains("Droid Sans Fallback") || installed.contains("Noto Sans CJK JP")
                            || installed.contains("IPAGothic") || installed.contains("IPAexGothic")
                            || installed.contains("TakaoGothic") || installed.contains("VL Gothic");
    if (! anyCjkFont)
    {
        EXPECT_EQ(typeface->getName(), "DejaVu Sans");
        GTEST_SKIP() << "no CJK font installed";
    }
    // With one installed, the chosen face must differ from the built-in one and give a non-empty
    // outline for the character.
    EXPECT_NE(typeface->getName(), "DejaVu Sans");
    juce::Path hiragana;
    EXPECT_TRUE(typeface->getOutlineForGlyph(glyphs[0], hiragana));
    EXPECT_FALSE(hiragana.isEmpty());
}

TEST(ImageTextButton, TakesItsCaptionFontFromTheLibraryWhenBuilt)
{
    auto& library = freshStartedFontLibrary();
    ui::ImageTextButton button("Transfer");

    EXPECT_EQ(button.getName(), "Transfer");
    EXPECT_FLOAT_EQ(button.getCaptionFont().getHeight(), 16.0f);
    EXPECT_EQ(button.getCaptionColour(), juce::Colours::white);

    // The caption font is copied when the button is built, so changing the library entry
    // afterwards leaves the button at 16.
    library.findFont("ImageTextButton")->setHeight(22.0f);
    EXPECT_FLOAT_EQ(button.getCaptionFont().getHeight(), 16.0f);
}

TEST(ImageTextButton, DrawsTheCaptionOverThePictureAndShortensALongOne)
{
    freshStartedFontLibrary();
    juce::Image picture(juce::Image::ARGB, 100, 24, true);
    // The same dark blue picture is given for all three states, so any bright pixel must come from
    // the white caption.
    juce::Graphics(picture).fillAll(juce::Colours::darkblue);

    auto render = [&](const juce::String& caption) {
        ui::ImageTextButton button("Button");
        button.setImages(false, true, false, picture, 1.0f, {}, picture, 1.0f, {}, picture, 1.0f, {});
        button.setBounds(0, 0, 100, 24);
        button.setButtonText(caption);
        return button.createComponentSnapshot(button.getLocalBounds(), true, 1.0f);
    };
    auto whiteColumns = [](const juce::Image& image) {
        // first starts past the last column and last at -1, so an image without a bright pixel
        // returns last as -1.
        int first = image.getWidth(), last = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt(x, y).getBrightness() > 0.8f)
                {
                    first = juce::jmin(first, x);
                    last = juce::jmax(last, x);
                }
        return std::make_pair(first, last);
    };

    const auto shortImage = render("Write");
    EXPECT_EQ(shortImage.getPixelAt(1, 1), juce::Colours::darkblue);
    const auto [shortFirst, shortLast] = whiteColumns(shortImage);
    ASSERT_GE(shortLast, 0) << "no caption drawn";
    // The midpoint of the bright columns within 4 pixels of 50 shows the caption is centred in the
    // 100-pixel width.
    EXPECT_NEAR((shortFirst + shortLast) / 2.0, 50.0, 4.0); // centred

    // A long caption is drawn as the framework draws shortened text, not merely cut off.
    const juce::String longCaption("WWWWWWWWWWWWWWWWWWWWWWWW");
    // Draws the long caption as the framework does, in the button's font, colour and box, with or
    // without an ellipsis.
    auto reference = [&](bool ellipsis) {
        juce::Image image(juce::Image::ARGB, 100, 24, true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::darkblue);
        g.setFont(ui::FontLibrary::getInstance()->getFont("ImageTextButton"));
        g.setColour(juce::Colours::white);
        g.drawText(longCaption, 0, 0, 100, 24, juce::Justification::centred, ellipsis);
        return image;
    };
    auto sameImage = [](const juce::Image& a, const juce::Image& b) {
        for (int x = 0; x < a.getWidth(); ++x)
            for (int y = 0; y < a.getHeight(); ++y)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    const auto longImage = render(longCaption);
    // The button must match the ellipsis rendering exactly and not the one that is merely clipped.
    EXPECT_TRUE(sameImage(longImage, reference(true)));
    EXPECT_FALSE(sameImage(longImage, reference(false)));
}
