/*
 * Keeps the application's fonts in a map by key and, for as long as the library lives, makes its
 * typeface resolver the framework's default look-and-feel. Construction installs the resolver and
 * then clears the typeface cache; destruction withdraws the resolver only if it is still the
 * default.
 */
#include "ui/window/FontLibrary.h"

#include "ui/window/NamedFontTable.h"

namespace ui
{
FontLibrary::FontLibrary()
{
    juce::LookAndFeel::setDefaultLookAndFeel(&typefaceResolver);
    // Faces resolved before the resolver was in place must not linger in the framework's cache.
    juce::Typeface::clearTypefaceCache();
}

FontLibrary::~FontLibrary()
{
    // If another look-and-feel has become the default since, it is left in place.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &typefaceResolver)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void FontLibrary::addFont(const juce::String& key, const juce::Font& font)
{
    fonts.emplace(key, font);
}

juce::Font FontLibrary::getFont(const juce::String& key) const
{
    const auto it = fonts.find(key);
    return it != fonts.end() ? it->second : defaultFont;
}

juce::Font* FontLibrary::findFont(const juce::String& key)
{
    const auto it = fonts.find(key);
    return it != fonts.end() ? &it->second : nullptr;
}

void FontLibrary::registerNamedFonts()
{
    // Each font takes the typeface name as it stands at this call, and a key already registered
    // keeps its first font.
    for (const auto& entry : namedFontTable)
        addFont(entry.key, juce::Font(defaultTypefaceName, entry.height, juce::Font::plain));
}
} // namespace ui
