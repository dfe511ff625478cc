#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace ui
{
// The descriptions that travel with a drag between the program list, the favourite slots and the
// preset window, each a juce::var array whose first element is its tag:
//   [programListTag, [p1, p2, ...]]   program numbers 0 to 199, ascending
//   [presetDataTag, [c1, c2, ...]]    preset codes, see presetCode
//   [favoriteDataTag, bank, slot]     one favourite slot
class DragDescription
{
public:
    static const juce::String& programListTag();
    static const juce::String& presetDataTag();
    static const juce::String& favoriteDataTag();

    // [tag, [values]].
    static juce::var makeList(const juce::String& tag, const std::vector<int>& values);
    // Whether the description is an array of at least two elements whose first is a string equal
    // to tag and whose second is an array; further elements are ignored.
    static bool isList(const juce::var& description, const juce::String& tag);
    // The values of a list description with any string tag; nothing when it is not a list.
    // Each value is read with juce::var's int conversion.
    struct List
    {
        juce::String tag;
        std::vector<int> values;
    };
    static std::optional<List> readList(const juce::var& description);

    // [favoriteDataTag, bank, slot].
    static juce::var makeFavorite(int bank, int slot);
    struct Favorite
    {
        int bank;
        int slot;
    };
    // Exactly three elements: the favourite tag and two ints, bank 0 and slot 0 to slotCount - 1;
    // anything else reads as nothing.
    static std::optional<Favorite> readFavorite(const juce::var& description);
    static constexpr int slotCount = 8;

    // A preset program as one int: the preset library's index above the low 10 bits, the
    // program's index (0 to 1023) in them. The whole preset index is kept, however many preset
    // libraries there are.
    static int presetCode(int presetIndex, int programIndex) noexcept { return (presetIndex << 10) | (programIndex & 0x3ff); }
    static int presetIndexOf(int code) noexcept { return code >> 10; }
    static int programIndexOf(int code) noexcept { return code & 0x3ff; }
};
} // namespace ui
