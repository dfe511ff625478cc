#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace ui
{
// A typeface read with FreeType straight from font data in the program, shaped and laid out as
// the framework's own FreeType typeface lays it out (the same outlines, advances and kerning,
// each character loaded on first use). The framework's typeface made from data first scans every
// font installed on the system, which the application's own font does not need; this one reads
// nothing else. The data must outlive the typeface. Like the framework's, one thread at a time.
class EmbeddedTypeface : public juce::CustomTypeface
{
public:
    // A typeface without characters when FreeType cannot read the data; see isValid().
    EmbeddedTypeface(const void* data, size_t size);
    ~EmbeddedTypeface() override;

    bool isValid() const noexcept { return face != nullptr; }

protected:
    bool loadGlyphIfPossible(juce::juce_wchar character) override;

private:
    void addKerning(unsigned int glyphIndex, juce::juce_wchar character);

    void* library = nullptr;
    void* face = nullptr;
};
} // namespace ui
