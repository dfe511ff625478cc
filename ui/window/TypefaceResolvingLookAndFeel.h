#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The framework asks its default look-and-feel for the typeface of every font it draws. This one
// makes the application's typeface name render with the DejaVu Sans built into the binary, so
// text looks the same on every machine whatever fonts are installed; for a Japanese interface it
// uses an installed CJK font instead when there is one. Every other name resolves as usual.
class TypefaceResolvingLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr const char* applicationTypefaceName = "Arial Unicode MS";

    TypefaceResolvingLookAndFeel();

    // Whether a font that has the Japanese characters is installed (the first call scans the
    // installed fonts).
    static bool isCjkFontInstalled();

    // Makes the built-in typeface and loads the shapes of the printable ASCII characters, for
    // the next look-and-feel made to take over. The framework loads each character's shape and
    // kerning on first use, which otherwise falls into the first paint. Callable from a worker
    // while nothing else makes or uses a typeface.
    static void prepareBuiltInTypeface();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    // The name the framework's plain sans-serif font is looked up under (the framework's
    // setDefaultSansSerifTypefaceName, remembered here).
    void setSansSerifTypefaceName(const juce::String& name);

    // What the application's typeface name resolves to; null when neither the built-in font nor
    // a CJK font is available, in which case the system's sans-serif font stands in.
    juce::Typeface::Ptr getApplicationTypeface() const { return applicationTypeface; }

private:
    juce::Typeface::Ptr resolveApplicationTypeface(const juce::Font& font) const;

    juce::Typeface::Ptr applicationTypeface;
    juce::String sansSerifTypefaceName;
};
} // namespace ui
