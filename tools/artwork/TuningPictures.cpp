// The microtuning editor's pictures: the editor's keyboard panel (standard and dark), its button
// faces, the small octave pictures of the page selectors, the red lights of held notes on both
// keyboards, and the brushed-metal textures of the tab.
//
// The editor places its note and cent boxes at fixed points; the keys here are drawn so that
// those points fall on them. The panel is drawn at twice the size it is shown (its origin is
// the editor's point (55, 0)); the key lights at twice the size of the large keyboard, whose
// top left corner is the editor's point (55, 163).

#include "PictureRegistry.h"

#include <array>

namespace
{
// The large keyboard in editor coordinates.
constexpr float keyboardX = 55.0f;
constexpr float keyboardY = 163.0f;
constexpr float keyboardBottom = 349.0f;
constexpr float whiteKeyLeft = 56.0f;
constexpr float whiteKeyWidth = 64.0f;
constexpr float blackKeyWidth = 44.0f;
constexpr float blackKeyBottom = 266.0f;
// Centres of the black keys C#, D#, F#, G#, A# (their boxes stand there).
constexpr std::array<float, 5> blackKeyCentres { { 113.0f, 191.0f, 305.0f, 376.0f, 447.0f } };

// Pitch class to white key index (0 to 6) or black key index (0 to 4).
constexpr std::array<int, 12> keyIndex { { 0, 0, 1, 1, 2, 3, 2, 4, 3, 5, 4, 6 } };
constexpr std::array<bool, 12> isBlack { { false, true, false, true, false, false, true, false, true, false, true, false } };

// The rectangle of a key of the large keyboard in editor coordinates.
juce::Rectangle<float> largeKey(int pitchClass)
{
    const int index = keyIndex[(size_t) pitchClass];
    if (isBlack[(size_t) pitchClass])
        return { blackKeyCentres[(size_t) index] - blackKeyWidth / 2, keyboardY, blackKeyWidth, blackKeyBottom - keyboardY };
    return { whiteKeyLeft + whiteKeyWidth * (float) index, keyboardY, whiteKeyWidth, keyboardBottom - keyboardY };
}

// The same for the small octave pictures (42 x 16: white keys 6 wide, black keys 4 wide, 10 high).
juce::Rectangle<float> smallKey(int pitchClass)
{
    const int index = keyIndex[(size_t) pitchClass];
    if (isBlack[(size_t) pitchClass])
    {
        constexpr std::array<float, 5> centres { { 6.0f, 12.0f, 24.0f, 30.0f, 36.0f } };
        return { centres[(size_t) index] - 2.0f, 0.0f, 4.0f, 10.0f };
    }
    return { 6.0f * (float) index, 0.0f, 6.0f, 16.0f };
}

struct PanelColours
{
    juce::Colour panel, panelEdge, ink, whiteKey, whiteKeyShade, blackKey, blackKeyTop, keyEdge;
};

const PanelColours standardColours { juce::Colour(0xff3a3f45), juce::Colour(0xff22262a), juce::Colour(0xffd8dadc),
                                     juce::Colour(0xfff6f3ec), juce::Colour(0xffd9d5cc), juce::Colour(0xff17181a),
                                     juce::Colour(0xff3c3e42), juce::Colour(0xff6b6b6b) };
const PanelColours darkColours { juce::Colour(0xff1d2024), juce::Colour(0xff0b0c0e), juce::Colour(0xffb9bcc0),
                                 juce::Colour(0xff4a4d52), juce::Colour(0xff393c40), juce::Colour(0xff0d0e10),
                                 juce::Colour(0xff2a2c30), juce::Colour(0xff222427) };

// Draws the keys of the large keyboard; the graphics context is in editor coordinates.
void drawLargeKeys(juce::Graphics& g, const PanelColours& c)
{
    for (int pc = 0; pc < 12; ++pc)
    {
        if (isBlack[(size_t) pc])
            continue;
        const auto key = largeKey(pc).reduced(0.5f, 0.0f);
        g.setGradientFill(juce::ColourGradient(c.whiteKey, key.getX(), key.getY(), c.whiteKeyShade, key.getX(),
                                               key.getBottom(), false));
        g.fillRoundedRectangle(key, 3.0f);
        g.setColour(c.keyEdge);
        g.drawRoundedRectangle(key, 3.0f, 1.0f);
    }
    for (int pc = 0; pc < 12; ++pc)
    {
        if (! isBlack[(size_t) pc])
            continue;
        const auto key = largeKey(pc);
        g.setGradientFill(juce::ColourGradient(c.blackKeyTop, key.getX(), key.getY(), c.blackKey, key.getX(),
                                               key.getBottom(), false));
        g.fillRoundedRectangle(key, 3.0f);
        g.setColour(c.blackKey.darker(0.5f));
        g.drawRoundedRectangle(key, 3.0f, 1.0f);
    }
}

void drawKeyboardPanel(juce::Graphics& g, int width, int height, const PanelColours& c)
{
    // Work in editor coordinates: the picture is shown at half size with its origin at (55, 0).
    g.addTransform(juce::AffineTransform::translation(-keyboardX, 0.0f).scaled((float) width / 545.0f,
                                                                              (float) height / 348.0f));

    const juce::Rectangle<float> panel(keyboardX, 0.0f, 545.0f, 348.0f);
    g.setGradientFill(juce::ColourGradient(c.panel.brighter(0.15f), 0.0f, 0.0f, c.panel, 0.0f, 348.0f, false));
    g.fillRoundedRectangle(panel.reduced(1.0f), 8.0f);
    g.setColour(c.panelEdge);
    g.drawRoundedRectangle(panel.reduced(1.0f), 8.0f, 2.0f);

    g.setColour(c.ink);
    g.setFont(artwork_tool::sansFont(11.0f, true));
    g.drawText("USER TUNING SCALE", juce::Rectangle<float>(58.0f, 22.0f, 300.0f, 16.0f), juce::Justification::centredLeft);
    g.drawText("USER TUNING OCTAVE", juce::Rectangle<float>(58.0f, 86.0f, 300.0f, 16.0f), juce::Justification::centredLeft);

    // A groove between the slot rows and the keyboard, and a recess around the keys.
    g.setColour(c.panelEdge.withAlpha(0.8f));
    g.drawLine(60.0f, 146.0f, 595.0f, 146.0f, 1.5f);
    g.fillRoundedRectangle(juce::Rectangle<float>(keyboardX + 0.5f, keyboardY - 3.0f, 450.0f, keyboardBottom - keyboardY + 2.0f), 4.0f);

    drawLargeKeys(g, c);
}

// A button face, dark with a fine bevel; the pressed face glows red underneath.
void drawButtonFace(juce::Graphics& g, int width, int height, bool pressed)
{
    const auto bounds = juce::Rectangle<float>(0.0f, 0.0f, (float) width, (float) height).reduced(2.0f);
    const float corner = (float) height * 0.18f;
    const auto top = pressed ? juce::Colour(0xff6e1f1f) : juce::Colour(0xff4b5056);
    const auto bottom = pressed ? juce::Colour(0xffb83232) : juce::Colour(0xff26292d);
    g.setGradientFill(juce::ColourGradient(top, 0.0f, bounds.getY(), bottom, 0.0f, bounds.getBottom(), false));
    g.fillRoundedRectangle(bounds, corner);
    g.setColour(juce::Colours::black.withAlpha(0.8f));
    g.drawRoundedRectangle(bounds, corner, 2.0f);
    g.setColour(juce::Colours::white.withAlpha(pressed ? 0.15f : 0.25f));
    g.drawLine(bounds.getX() + corner, bounds.getY() + 3.0f, bounds.getRight() - corner, bounds.getY() + 3.0f, 2.0f);
}

// One octave of the page selector strip, C to B, or C to G for the short last page.
void drawSmallOctave(juce::Graphics& g, int width, int height, int lastPitchClass)
{
    g.addTransform(juce::AffineTransform::scale((float) width / 42.0f, (float) height / 16.0f));
    for (int pc = 0; pc <= lastPitchClass; ++pc)
        if (! isBlack[(size_t) pc])
        {
            const auto key = smallKey(pc);
            g.setColour(juce::Colour(0xfff4f1ea));
            g.fillRect(key.reduced(0.5f, 0.0f));
            g.setColour(juce::Colour(0xff555555));
            g.drawRect(key, 0.5f);
        }
    for (int pc = 0; pc <= lastPitchClass; ++pc)
        if (isBlack[(size_t) pc])
        {
            g.setColour(juce::Colour(0xff151515));
            g.fillRect(smallKey(pc));
        }
}

const juce::Colour lightColour(0xd8e8202a);

// The light of one key of the small octave (drawn at twice its size when width is 84).
void drawSmallLight(juce::Graphics& g, int width, int height, int pitchClass, float pictureWidth)
{
    g.addTransform(juce::AffineTransform::scale((float) width / pictureWidth, (float) height / 16.0f));
    auto key = smallKey(pitchClass);
    if (! isBlack[(size_t) pitchClass])
        for (int pc = 0; pc < 12; ++pc)
            if (isBlack[(size_t) pc])
                g.excludeClipRegion(smallKey(pc).getSmallestIntegerContainer());
    g.setColour(lightColour);
    g.fillRect(key.reduced(isBlack[(size_t) pitchClass] ? 0.5f : 1.0f, 1.0f));
}

// The light of one key of the large keyboard, in the guide's own frame (origin (55, 163)).
void drawLargeLight(juce::Graphics& g, int width, int height, int pitchClass)
{
    g.addTransform(juce::AffineTransform::translation(-keyboardX, -keyboardY)
                       .scaled((float) width / 450.0f, (float) height / 186.0f));
    if (! isBlack[(size_t) pitchClass])
        for (int pc = 0; pc < 12; ++pc)
            if (isBlack[(size_t) pc])
                g.excludeClipRegion(largeKey(pc).expanded(1.0f).getSmallestIntegerContainer());
    g.setColour(lightColour.withAlpha(0.55f));
    g.fillRoundedRectangle(largeKey(pitchClass).reduced(3.0f), 3.0f);
}

// Brushed metal: rows of slightly different grey, constant along each row so that the picture
// stays small; a soft light from the top.
void drawBrushedMetal(juce::Graphics& g, int width, int height, juce::Colour base, float grain, juce::int64 seed)
{
    juce::Random random(seed);
    for (int y = 0; y < height; ++y)
    {
        const float shade = (random.nextFloat() - 0.5f) * grain;
        g.setColour(shade >= 0 ? base.brighter(shade) : base.darker(-shade));
        g.fillRect(0, y, width, 1);
    }
}

void drawOverlay(juce::Graphics& g, int width, int height, juce::Colour light)
{
    g.setGradientFill(juce::ColourGradient(light, 0.0f, 0.0f, light.withAlpha(0.0f), 0.0f, (float) height, false));
    g.fillRect(0, 0, width, height);
}

const char* const noteLightNames[12] = { "Tuning/NoteLight0", "Tuning/NoteLight1", "Tuning/NoteLight2",
                                          "Tuning/NoteLight3", "Tuning/NoteLight4", "Tuning/NoteLight5",
                                          "Tuning/NoteLight6", "Tuning/NoteLight7", "Tuning/NoteLight8",
                                          "Tuning/NoteLight9", "Tuning/NoteLight10", "Tuning/NoteLight11" };
const char* const keyLightNames[12] = { "Tuning/KeyLight0", "Tuning/KeyLight1", "Tuning/KeyLight2",
                                        "Tuning/KeyLight3", "Tuning/KeyLight4", "Tuning/KeyLight5",
                                        "Tuning/KeyLight6", "Tuning/KeyLight7", "Tuning/KeyLight8",
                                        "Tuning/KeyLight9", "Tuning/KeyLight10", "Tuning/KeyLight11" };

artwork_tool::PictureSpec noteLight(int pc)
{
    return { noteLightNames[pc], 84, 32, [pc](juce::Graphics& g, int w, int h) { drawSmallLight(g, w, h, pc, 42.0f); } };
}

artwork_tool::PictureSpec keyLight(int pc)
{
    return { keyLightNames[pc], 900, 372, [pc](juce::Graphics& g, int w, int h) { drawLargeLight(g, w, h, pc); } };
}

const artwork_tool::PictureTable pictures { {
    { "Tuning/Keyboard", 1090, 696, [](juce::Graphics& g, int w, int h) { drawKeyboardPanel(g, w, h, standardColours); } },
    { "Tuning/Keyboard.dark", 1090, 697, [](juce::Graphics& g, int w, int h) { drawKeyboardPanel(g, w, h, darkColours); } },
    { "Tuning/Button", 160, 48, [](juce::Graphics& g, int w, int h) { drawButtonFace(g, w, h, false); } },
    { "Tuning/ButtonPressed", 160, 48, [](juce::Graphics& g, int w, int h) { drawButtonFace(g, w, h, true); } },
    { "Tuning/PageSelector", 42, 16, [](juce::Graphics& g, int w, int h) { drawSmallOctave(g, w, h, 11); } },
    { "Tuning/PageSelectorShort", 42, 16, [](juce::Graphics& g, int w, int h) { drawSmallOctave(g, w, h, 7); } },
    { "Tuning/NoteLight127", 60, 32, [](juce::Graphics& g, int w, int h) { drawSmallLight(g, w, h, 7, 30.0f); } },
    noteLight(0), noteLight(1), noteLight(2), noteLight(3), noteLight(4), noteLight(5),
    noteLight(6), noteLight(7), noteLight(8), noteLight(9), noteLight(10), noteLight(11),
    keyLight(0), keyLight(1), keyLight(2), keyLight(3), keyLight(4), keyLight(5),
    keyLight(6), keyLight(7), keyLight(8), keyLight(9), keyLight(10), keyLight(11),
    { "Tuning/PaneBackground", 2160, 1400,
      [](juce::Graphics& g, int w, int h) { drawBrushedMetal(g, w, h, juce::Colour(0xff8d9196), 0.12f, 52718); } },
    { "Tuning/PaneBackground.dark", 2160, 1400,
      [](juce::Graphics& g, int w, int h) { drawBrushedMetal(g, w, h, juce::Colour(0xff2c2f33), 0.25f, 52719); } },
    { "Tuning/PaneOverlay", 2160, 458,
      [](juce::Graphics& g, int w, int h) { drawOverlay(g, w, h, juce::Colours::white.withAlpha(0.22f)); } },
    { "Tuning/PaneOverlay.dark", 2160, 1400,
      [](juce::Graphics& g, int w, int h) { drawOverlay(g, w, h, juce::Colours::white.withAlpha(0.08f)); } },
} };
} // namespace
