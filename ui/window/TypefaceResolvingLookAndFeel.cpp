#include "ui/window/TypefaceResolvingLookAndFeel.h"

#include "ui/window/EmbeddedTypeface.h"
#include "ui/window/InterfaceLanguage.h"

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

#include <mutex>
#include <utility>

namespace ui
{
namespace
{
// Installed families that carry Japanese glyphs, best first.
constexpr const char* cjkFamilies[] = {
    "Noto Sans CJK JP", "Noto Sans JP", "IPAexGothic", "IPAGothic", "TakaoGothic",
    "VL Gothic", "Source Han Sans JP", "Droid Sans Fallback", "WenQuanYi Zen Hei",
};

// The best installed family of cjkFamilies; empty when there is none.
juce::String findInstalledCjkFamily()
{
    const auto installed = juce::Font::findAllTypefaceNames();
    for (const char* family : cjkFamilies)
        if (installed.contains(family))
            return family;
    return {};
}

juce::Typeface::Ptr findInstalledCjkTypeface()
{
    const auto family = findInstalledCjkFamily();
    if (family.isEmpty())
        return nullptr;
    const auto styles = juce::Font::findAllTypefaceStyles(family);
    const auto style = styles.contains("Regular") ? juce::String("Regular") : styles[0];
    return juce::Typeface::createSystemTypefaceFor(juce::Font(family, style, 16.0f));
}

juce::Typeface::Ptr makeBuiltInTypeface()
{
#if SVTN_HAS_BINARY_DATA
    auto* embedded = new EmbeddedTypeface(SvtnBinaryData::DejaVuSans_ttf, (size_t) SvtnBinaryData::DejaVuSans_ttfSize);
    const juce::Typeface::Ptr typeface(embedded);
    return embedded->isValid() ? typeface : nullptr;
#else
    return nullptr;
#endif
}

std::mutex preparedLock;
juce::Typeface::Ptr preparedBuiltInTypeface;

juce::Typeface::Ptr takePreparedBuiltInTypeface()
{
    const std::lock_guard<std::mutex> lock(preparedLock);
    return std::exchange(preparedBuiltInTypeface, nullptr);
}
} // namespace

bool TypefaceResolvingLookAndFeel::isCjkFontInstalled()
{
    return findInstalledCjkFamily().isNotEmpty();
}

void TypefaceResolvingLookAndFeel::prepareBuiltInTypeface()
{
    auto typeface = makeBuiltInTypeface();
    if (typeface == nullptr)
        return;

    juce::String printable;
    for (juce::juce_wchar c = 32; c < 127; ++c)
        printable << juce::String::charToString(c);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions(printable, glyphs, offsets);

    const std::lock_guard<std::mutex> lock(preparedLock);
    preparedBuiltInTypeface = std::move(typeface);
}

TypefaceResolvingLookAndFeel::TypefaceResolvingLookAndFeel()
{
    // Taken even when a CJK font is used, so a prepared typeface does not outlive the fonts.
    auto prepared = takePreparedBuiltInTypeface();
    if (x52718_ui::getInterfaceLanguage() == 1)
        applicationTypeface = findInstalledCjkTypeface();
    if (applicationTypeface == nullptr)
        applicationTypeface = prepared != nullptr ? prepared : makeBuiltInTypeface();
}

juce::Typeface::Ptr TypefaceResolvingLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    if (font.getTypefaceName() == applicationTypefaceName)
        return resolveApplicationTypeface(font);

    // The framework's plain sans-serif font is looked up under the name start-up gives it, which
    // is the application's. Under that name the system finds no face (an empty name) or one of
    // that very name, either of which means the application's typeface, so it is not asked: its
    // first question scans every installed font. Under another name it may find another face.
    const bool sansSerif = font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName();
    if (sansSerif && sansSerifTypefaceName == applicationTypefaceName)
        return resolveApplicationTypeface(font);

    auto typeface = LookAndFeel_V4::getTypefaceForFont(font);
    if (sansSerif
        && (typeface == nullptr || typeface->getName().isEmpty() || typeface->getName() == applicationTypefaceName))
        return resolveApplicationTypeface(font);

    return typeface;
}

void TypefaceResolvingLookAndFeel::setSansSerifTypefaceName(const juce::String& name)
{
    sansSerifTypefaceName = name;
    setDefaultSansSerifTypefaceName(name);
}

juce::Typeface::Ptr TypefaceResolvingLookAndFeel::resolveApplicationTypeface(const juce::Font& font) const
{
    if (applicationTypeface != nullptr)
        return applicationTypeface;

    juce::Font standIn(font);
    standIn.setTypefaceName(juce::Font::getDefaultSansSerifFontName());
    return juce::Font::getDefaultTypefaceForFont(standIn);
}
} // namespace ui
