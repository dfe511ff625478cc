#pragma once

#include "base/Singleton.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>

namespace ui
{
namespace detail
{
// Brings up the framework's desktop before the font library registers for deletion at
// shutdown. Deletion runs newest first, so the desktop, which refers to the default
// look-and-feel, then goes after the library instead of being rebuilt by its destructor.
struct DesktopBeforeFontLibrary
{
    DesktopBeforeFontLibrary() { juce::Desktop::getInstance(); }
};
} // namespace detail

// The application's fonts by key. Views ask for the font of a key instead of building fonts, so
// the typeface and the sizes are decided in one place at start-up. Keys are compared with regard
// to letter case; a key that is not registered gives the default font. Message thread only.
//
// It also makes the application's typeface name render with the built-in font (see
// TypefaceResolvingLookAndFeel), installing that resolver as the framework's default
// look-and-feel for as long as the library exists.
class FontLibrary : private detail::DesktopBeforeFontLibrary,
                    public Singleton<FontLibrary>,
                    public juce::DeletedAtShutdown
{
public:
    FontLibrary();
    ~FontLibrary() override;

    // Inserts the font under the key when the key is absent; a registered font is never replaced.
    void addFont(const juce::String& key, const juce::Font& font);

    // A copy of the font under exactly that key, else of the default font.
    juce::Font getFont(const juce::String& key) const;

    // The registered font itself, to change its height in place; null when the key is absent.
    juce::Font* findFont(const juce::String& key);

    // Registers the application's named fonts: the default typeface, plain, at each table height.
    void registerNamedFonts();

    const juce::String& getDefaultTypefaceName() const noexcept { return defaultTypefaceName; }
    void setDefaultTypefaceName(const juce::String& name) { defaultTypefaceName = name; }

    const juce::Font& getDefaultFont() const noexcept { return defaultFont; }
    void setDefaultFont(const juce::Font& font) { defaultFont = font; }

    const std::array<float, 6>& getSizeList() const noexcept { return sizeList; }

    const TypefaceResolvingLookAndFeel& getTypefaceResolver() const noexcept { return typefaceResolver; }
    TypefaceResolvingLookAndFeel& getTypefaceResolver() noexcept { return typefaceResolver; }

private:
    TypefaceResolvingLookAndFeel typefaceResolver;
    juce::String defaultTypefaceName { TypefaceResolvingLookAndFeel::applicationTypefaceName };
    juce::Font defaultFont { defaultTypefaceName, 18.0f, juce::Font::plain };
    std::array<float, 6> sizeList { { 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f } };
    std::map<juce::String, juce::Font> fonts;
};
} // namespace ui
