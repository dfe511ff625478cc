/*
 * Tests DefaultLookAndFeel: the colour scheme it takes from the member code when built, switching
 * between schemes afterwards, menu backgrounds that follow the member code at every paint, menu
 * bar item widths fixed per position and language, fonts that come from the shared FontLibrary
 * whatever the widget carries, and tree view drawing. Each test starts from a freshly started font
 * library, and ScopedMemberCode and ScopedLocale set the member code and locale for a block.
 */
#include "tests/ui/UiTestSupport.h"

#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/FontLibrary.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

#include <gtest/gtest.h>

using svtn_ui_test::ScopedMemberCode;

namespace
{
// Colours are compared as whole ARGB values, so the alpha byte in each column is part of the
// expectation.
struct SchemeRow
{
    int colourId;
    juce::uint32 dark;
    juce::uint32 standard; // 0: the standard scheme leaves the id alone
};

// Both schemes as the interface shows them, one row per colour id.
const std::vector<SchemeRow> schemeRows {
    { 0x1000700, 0xff333333, 0x99999999 }, { 0x1000600, 0xffd3d3d3, 0 },
    { 0x1000601, 0xffd3d3d3, 0xff000000 }, { 0x1000900, 0xff666666, 0x99aaaaaa },
    { 0x1000800, 0xffffffff, 0xff000000 }, { 0x1006501, 0xffd3d3d3, 0xff000000 },
    { 0x1006502, 0xff000000, 0xff000000 }, { 0x1006503, 0xffd3d3d3, 0xffffffff },
    { 0x1000100, 0x49666666, 0x99999999 }, { 0x1000101, 0x69999999, 0x99dddddd },
    { 0x1000102, 0xffffffff, 0xff000000 }, { 0x1000103, 0xffffffff, 0xff000000 },
    { 0x1001900, 0xff333333, 0x99999999 }, { 0x1001a00, 0xff666666, 0x99aaaaaa },
    { 0x1000200, 0xff333333, 0xffffffff }, { 0x1000201, 0xffd3d3d3, 0xff000000 },
    { 0x1000202, 0xff111111, 0 },          { 0x1000203, 0xffffffff, 0 },
    { 0x1000205, 0xff333333, 0 },          { 0x1000206, 0xff333333, 0xffffffff },
    { 0x1000207, 0xff333333, 0 },          { 0x1001200, 0xff333333, 0xffffffff },
    { 0x1001300, 0xff666666, 0x99aaaaaa }, { 0x1001310, 0xff666666, 0x99aaaaaa },
    { 0x1001400, 0xffd3d3d3, 0xff000000 }, { 0x1000281, 0xffffffff, 0xff000000 },
    { 0x1000b00, 0xff111111, 0xffffffff }, { 0x1000a00, 0xffd3d3d3, 0xff000000 },
    { 0x1000c00, 0xff111111, 0xff000000 }, { 0x1000d00, 0xff111111, 0xffd3d3d3 },
    { 0x1000e00, 0xff333333, 0xff000000 }, { 0x1000500, 0xff111111, 0xff111111 },
    { 0x1000501, 0xffd3d3d3, 0xffffffff }, { 0x1000502, 0xff333333, 0xff333333 },
    { 0x1000503, 0xff333333, 0xff333333 }, { 0x1000504, 0xff111111, 0xff111111 },
    { 0x1000505, 0xff111111, 0xff111111 }, { 0x1005400, 0xff666666, 0xff8e989b },
    { 0x1005410, 0xff999999, 0xff000000 },
};

juce::Colour pixelAfter(const std::function<void(juce::Graphics&)>& draw)
{
    juce::Image image(juce::Image::ARGB, 60, 20, true);
    juce::Graphics g(image);
    draw(g);
    // Draws into a fresh, fully transparent 60 by 20 image and samples pixel 2,2, so a routine
    // that paints nothing there reads as transparent black.
    return image.getPixelAt(2, 2);
}

class DefaultLookAndFeelTest : public ::testing::Test
{
protected:
    void SetUp() override { svtn_ui_test::freshStartedFontLibrary(); }
};
} // namespace

TEST_F(DefaultLookAndFeelTest, AFreshInstanceCarriesTheSchemeOfTheMemberCode)
{
    // A plain LookAndFeel_V3 gives the expected colour where the standard column holds 0.
    const juce::LookAndFeel_V3 untouched;
    // Member code 8 gives the dark scheme at construction; -1 and 0 both give the standard one.
    for (int memberCode : { -1, 0, 8 })
    {
        ScopedMemberCode code(memberCode);
        x52718_ui::DefaultLookAndFeel lookAndFeel;
        for (const auto& row : schemeRows)
        {
            // For id 0x1000600 at code 0 the standard column is 0, so the expectation is the V3
            // colour; at code 8 it is 0xffd3d3d3.
            const auto expected = memberCode == 8 ? juce::Colour(row.dark)
                                  : row.standard != 0 ? juce::Colour(row.standard)
                                                      : untouched.findColour(row.colourId);
            EXPECT_EQ(lookAndFeel.findColour(row.colourId), expected)
                << "member code " << memberCode << ", colour id 0x" << std::hex << row.colourId;
        }
    }
}

TEST_F(DefaultLookAndFeelTest, BackToStandardKeepsTheDarkOnlyColours)
{
    x52718_ui::DefaultLookAndFeel lookAndFeel;
    const auto lightPopupText = lookAndFeel.findColour(juce::PopupMenu::textColourId);

    lookAndFeel.applyDarkColourScheme();
    // Going back to standard rewrites only the ids the standard scheme sets; the rest keep their
    // dark values, so the expectation falls back to row.dark for them.
    lookAndFeel.applyStandardColourScheme();

    for (const auto& row : schemeRows)
    {
        const auto expected = juce::Colour(row.standard != 0 ? row.standard : row.dark);
        EXPECT_EQ(lookAndFeel.findColour(row.colourId), expected) << std::hex << row.colourId;
    }
    // Hence the popup text colour read before the switch no longer matches.
    EXPECT_NE(lookAndFeel.findColour(juce::PopupMenu::textColourId), lightPopupText);
}

TEST_F(DefaultLookAndFeelTest, MenuBackgroundsFollowTheInstrumentAtEveryPaint)
{
    x52718_ui::DefaultLookAndFeel lookAndFeel; // built before the instrument answered
    juce::MenuBarComponent bar;

    auto popup = [&] { return pixelAfter([&](juce::Graphics& g) { lookAndFeel.drawPopupMenuBackground(g, 60, 20); }); };
    auto menuBar = [&] {
        return pixelAfter([&](juce::Graphics& g) { lookAndFeel.drawMenuBarBackground(g, 60, 20, false, bar); });
    };
    auto item = [&](bool open) {
        return pixelAfter([&](juce::Graphics& g) { lookAndFeel.drawMenuBarItem(g, 60, 20, 0, "File", true, open, true, bar); });
    };

    EXPECT_EQ(popup(), juce::Colours::white);
    EXPECT_EQ(menuBar(), juce::Colours::lightgrey);
    EXPECT_EQ(item(true), juce::Colour(0xff440404));
    EXPECT_EQ(item(false), juce::Colours::transparentBlack);

    // Setting code 8 after construction changes every background and item, showing they are read
    // at paint time rather than fixed when the object was built.
    ScopedMemberCode dark(8);
    EXPECT_EQ(popup(), juce::Colour(0xff333333));
    EXPECT_EQ(menuBar(), juce::Colour(0xff222222));
    EXPECT_EQ(item(true), juce::Colour(0xff333333));
    EXPECT_EQ(item(false), juce::Colour(0xff222222));
}

TEST_F(DefaultLookAndFeelTest, MenuTitlesHaveFixedWidthsByLanguageAndOneTooLongForItsWidthGetsRoomForItsText)
{
    x52718_ui::DefaultLookAndFeel lookAndFeel;
    juce::MenuBarComponent bar;
    auto widths = [&](const juce::String& title) {
        std::vector<int> result;
        // The same title at positions 0 to 4 shows each position has its own fixed width.
        for (int index = 0; index < 5; ++index)
            result.push_back(lookAndFeel.getMenuBarItemWidth(bar, index, title));
        return result;
    };

    {
        svtn_ui_test::ScopedLocale english("en_US.UTF-8");
        EXPECT_EQ(widths("Edit"), (std::vector<int> { 40, 40, 80, 50, 40 }));
    }
    {
        // The interface is Japanese only where a font can draw Japanese.
        svtn_ui_test::ScopedLocale japanese("ja_JP.UTF-8");
        // Only position 0 changes under Japanese, from 40 to 60, and only when a CJK font is
        // installed.
        const int first = ui::TypefaceResolvingLookAndFeel::isCjkFontInstalled() ? 60 : 40;
        EXPECT_EQ(widths("Edit"), (std::vector<int> { first, 40, 80, 50, 40 }));
    }

    // Cut to its width, a longer title would lose its last characters.
    const juce::String longTitle("A very long menu title");
    const float textWidth = ui::FontLibrary::getInstance()->getFont("PopupMenu").getStringWidthFloat(longTitle);
    // Every position must widen to at least the measured text width plus 8 pixels of margin.
    for (const int width : widths(longTitle))
        EXPECT_GE((float) width, textWidth + 8.0f);
    EXPECT_EQ(lookAndFeel.getDefaultMenuBarHeight(), 20);
}

TEST_F(DefaultLookAndFeelTest, FontsComeFromTheLibraryWhateverTheWidgetCarries)
{
    auto* library = ui::FontLibrary::getInstance();
    // Heights are changed in place before the look-and-feel is built; the label's own 30-point
    // bold serif font is ignored in favour of the library's 13, not bold.
    library->findFont("Label")->setHeight(13.0f);
    library->findFont("TabButton")->setHeight(21.0f);

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    juce::Label label;
    label.setFont(juce::Font("Serif", 30.0f, juce::Font::bold));
    EXPECT_FLOAT_EQ(lookAndFeel.getLabelFont(label).getHeight(), 13.0f);
    EXPECT_FALSE(lookAndFeel.getLabelFont(label).isBold());

    juce::TextButton button;
    // Keys left alone keep their start-up heights: 16 for text buttons, the alert fonts other than
    // the title, and the popup menu; 18 for the alert title.
    EXPECT_FLOAT_EQ(lookAndFeel.getTextButtonFont(button, 50).getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(lookAndFeel.getAlertWindowTitleFont().getHeight(), 18.0f);
    EXPECT_FLOAT_EQ(lookAndFeel.getAlertWindowMessageFont().getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(lookAndFeel.getAlertWindowFont().getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(lookAndFeel.getPopupMenuFont().getHeight(), 16.0f);

    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel(&lookAndFeel);
    bar.addTab("PROGRAM", juce::Colours::grey, -1);
    bar.addTab("A much longer tab title than the other", juce::Colours::grey, -1);
    for (int i = 0; i < 2; ++i)
    {
        auto* tab = bar.getTabButton(i);
        // Both the short and the long tab get 180 and the library's changed TabButton height of
        // 21.
        EXPECT_EQ(lookAndFeel.getTabButtonBestWidth(*tab, 30), 180);
        EXPECT_FLOAT_EQ(lookAndFeel.getTabButtonFont(*tab, 30.0f).getHeight(), 21.0f);
    }
    bar.setLookAndFeel(nullptr);

    // A key missing from the library gives its default font.
    delete ui::FontLibrary::getInstanceWithoutCreating();
    EXPECT_FLOAT_EQ(lookAndFeel.getLabelFont(label).getHeight(), 18.0f);
}

TEST_F(DefaultLookAndFeelTest, TreeViewsDrawLinesAndLightGreyBoxes)
{
    x52718_ui::DefaultLookAndFeel lookAndFeel;
    juce::TreeView tree;
    EXPECT_TRUE(lookAndFeel.areLinesDrawnForTreeView(tree));

    const auto inside = [&](juce::Colour passed) {
        juce::Image image(juce::Image::ARGB, 20, 20, true);
        juce::Graphics g(image);
        lookAndFeel.drawTreeviewPlusMinusBox(g, { 0.0f, 0.0f, 20.0f, 20.0f }, passed, false, false);
        return image.getPixelAt(5, 5);
    };
    // Pixel 5,5 is inside the 20 by 20 box, and it is light grey whatever colour is passed.
    EXPECT_EQ(inside(juce::Colours::red), juce::Colours::lightgrey);
    EXPECT_EQ(inside(juce::Colours::blue), juce::Colours::lightgrey);
}
