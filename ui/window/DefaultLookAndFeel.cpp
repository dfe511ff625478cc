#include "ui/window/DefaultLookAndFeel.h"

#include "menu/ApplicationMenuManager.h"
#include "midi/MidiDeviceManager.h"
#include "ui/window/ColourSchemeTable.h"
#include "ui/window/FontLibrary.h"
#include "ui/window/InterfaceLanguage.h"

#include <cmath>

namespace x52718_ui
{
namespace
{
juce::Font fontOfKey(const char* key)
{
    return ui::FontLibrary::getInstance()->getFont(key);
}
} // namespace

DefaultLookAndFeel::DefaultLookAndFeel()
{
    if (isDarkDevice())
        applyDarkColourScheme();
    else
        applyStandardColourScheme();
}

bool DefaultLookAndFeel::isDarkDevice()
{
    return midi::MidiDeviceManager::isDarkDevice();
}

void DefaultLookAndFeel::applyDarkColourScheme()
{
    for (const auto& entry : colourSchemeTable)
        setColour(entry.colourId, juce::Colour(entry.dark));
}

void DefaultLookAndFeel::applyStandardColourScheme()
{
    for (const auto& entry : colourSchemeTable)
        if (entry.standardSets)
            setColour(entry.colourId, juce::Colour(entry.standard));
}

juce::Font DefaultLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return fontOfKey("TextButton");
}

juce::Font DefaultLookAndFeel::getAlertWindowTitleFont()
{
    return fontOfKey("AlertWindowTitle");
}

juce::Font DefaultLookAndFeel::getAlertWindowMessageFont()
{
    return fontOfKey("AlertWindowMessage");
}

juce::Font DefaultLookAndFeel::getAlertWindowFont()
{
    return fontOfKey("AlertWindow");
}

void DefaultLookAndFeel::drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                                  juce::Colour, bool isOpen, bool)
{
    // The classic plus/minus box on a light grey ground, whatever colour the tree passes (the
    // framework's own version no longer takes a ground colour).
    const int boxSize = juce::roundToInt(juce::jmin(16.0f, area.getWidth(), area.getHeight()) * 0.7f) | 1;
    const int x = ((int) area.getWidth() - boxSize) / 2 + (int) area.getX();
    const int y = ((int) area.getHeight() - boxSize) / 2 + (int) area.getY();
    const juce::Rectangle<float> box((float) x, (float) y, (float) boxSize, (float) boxSize);

    g.setColour(juce::Colours::lightgrey);
    g.fillRect(box);
    g.setColour(juce::Colour(0x80000000));
    g.drawRect(box);

    const float size = (float) boxSize * 0.5f + 1.0f;
    const float centre = (float) (boxSize / 2);
    g.fillRect((float) x + ((float) boxSize - size) * 0.5f, (float) y + centre, size, 1.0f);
    if (! isOpen)
        g.fillRect((float) x + centre, (float) y + ((float) boxSize - size) * 0.5f, 1.0f, size);
}

bool DefaultLookAndFeel::areLinesDrawnForTreeView(juce::TreeView&)
{
    return true;
}

void DefaultLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int, int)
{
    g.fillAll(isDarkDevice() ? juce::Colour(0xff333333) : juce::Colours::white);
}

juce::Font DefaultLookAndFeel::getPopupMenuFont()
{
    return fontOfKey("PopupMenu");
}

void DefaultLookAndFeel::drawMenuBarBackground(juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    g.fillAll(isDarkDevice() ? juce::Colour(0xff222222) : juce::Colours::lightgrey);
}

int DefaultLookAndFeel::getMenuBarItemWidth(juce::MenuBarComponent&, int itemIndex, const juce::String& itemText)
{
    // Fixed widths for the four menus; the Japanese titles need a wider first one.
    static constexpr int widths[2][4] = { { 40, 40, 80, 50 }, { 60, 40, 80, 50 } };
    const int fixed = itemIndex < 0 || itemIndex > 3 ? 40 : widths[getInterfaceLanguage() == 1 ? 1 : 0][itemIndex];

    // A title wider than that ("Options", or a Japanese one in a font whose kana are a full em
    // wide) would lose its last characters: it gets the width of its text and a margin.
    constexpr int margin = 10;
    const int needed = (int) std::ceil(fontOfKey("PopupMenu").getStringWidthFloat(itemText)) + margin;
    return juce::jmax(fixed, needed);
}

juce::Font DefaultLookAndFeel::getMenuBarFont(juce::MenuBarComponent&, int, const juce::String&)
{
    return fontOfKey("PopupMenu");
}

int DefaultLookAndFeel::getDefaultMenuBarHeight()
{
    return 20;
}

void DefaultLookAndFeel::drawMenuBarItem(juce::Graphics& g, int width, int height, int itemIndex, const juce::String& itemText,
                                         bool, bool isMenuOpen, bool, juce::MenuBarComponent&)
{
    if (isDarkDevice())
    {
        g.fillAll(isMenuOpen ? juce::Colour(0xff333333) : juce::Colour(0xff222222));
        g.setColour(juce::Colours::lightgrey);
    }
    else if (isMenuOpen)
    {
        g.fillAll(juce::Colour(0xff440404));
        g.setColour(juce::Colours::white);
    }
    else
    {
        g.setColour(juce::Colours::black);
    }
    // Laid out as drawText lays it out, so that the title's first letter can be underlined when
    // it is the menu's Alt letter.
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText(fontOfKey("PopupMenu"), itemText, 0.0f, 0.0f, (float) width, false);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), 0.0f, 0.0f, (float) width, (float) height, juce::Justification::centred);
    glyphs.draw(g);

    const auto mnemonic = x52718_menu::ApplicationMenuManager::getMenuMnemonic(itemIndex);
    if (glyphs.getNumGlyphs() > 0 && mnemonic != 0
        && juce::CharacterFunctions::toLowerCase(glyphs.getGlyph(0).getCharacter()) == mnemonic)
    {
        const auto& letter = glyphs.getGlyph(0);
        g.fillRect(juce::Rectangle<float>(letter.getLeft(), letter.getBaselineY() + 2.0f, letter.getRight() - letter.getLeft(), 1.0f));
    }
}

std::unique_ptr<juce::FocusOutline> DefaultLookAndFeel::createFocusOutlineForComponent(juce::Component&)
{
    return makeFocusOutline();
}

std::unique_ptr<juce::FocusOutline> DefaultLookAndFeel::makeFocusOutline()
{
    // A ring just inside the control's edge: the framework places the outline in the control's
    // parent, which clips anything outside (the program list fills its parent).
    struct Ring : juce::FocusOutline::OutlineWindowProperties
    {
        juce::Rectangle<int> getOutlineBounds(juce::Component& control) override { return control.getScreenBounds(); }

        void drawOutline(juce::Graphics& g, int width, int height) override
        {
            g.setColour(focusOutlineColour(isDarkDevice()));
            g.drawRoundedRectangle(juce::Rectangle<float>((float) width, (float) height).reduced(1.0f), 3.0f, 2.0f);
        }
    };
    return std::make_unique<juce::FocusOutline>(std::make_unique<Ring>());
}

juce::Colour DefaultLookAndFeel::focusOutlineColour(bool dark)
{
    // The desktop's accent blue, lighter on the dark scheme.
    return juce::Colour(dark ? 0xff78aeedu : 0xff3584e4u);
}

juce::Font DefaultLookAndFeel::getLabelFont(juce::Label&)
{
    return fontOfKey("Label");
}

int DefaultLookAndFeel::getTabButtonBestWidth(juce::TabBarButton&, int)
{
    return 180;
}

juce::Font DefaultLookAndFeel::getTabButtonFont(juce::TabBarButton&, float)
{
    return fontOfKey("TabButton");
}
} // namespace x52718_ui
