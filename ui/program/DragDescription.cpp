/*
 * Builds and parses the juce::var arrays that describe a drag, each headed by a string tag: [tag,
 * [ints]] for program and preset lists, and [tag, bank, slot] for one favourite. Each of the three
 * tags is a function-local static. It is built once on first use, and every caller compares
 * against the same string. Drop targets call isList or readFavorite to choose a case, then
 * readList to get the numbers.
 */
#include "ui/program/DragDescription.h"

namespace ui
{
const juce::String& DragDescription::programListTag()
{
    // Built on the first call only, so the returned reference stays valid for the rest of the
    // program.
    static const juce::String tag { "ProgramListDragItem" };
    return tag;
}

const juce::String& DragDescription::presetDataTag()
{
    static const juce::String tag { "PresetDataDragItem" };
    return tag;
}

const juce::String& DragDescription::favoriteDataTag()
{
    static const juce::String tag { "FavoriteDataDragItem" };
    return tag;
}

juce::var DragDescription::makeList(const juce::String& tag, const std::vector<int>& values)
{
    juce::Array<juce::var> numbers;
    for (const int value : values)
        numbers.add(value);
    // The outer array has exactly two elements, which is the shape readList checks first.
    return juce::Array<juce::var> { tag, numbers };
}

bool DragDescription::isList(const juce::var& description, const juce::String& tag)
{
    const auto list = readList(description);
    return list.has_value() && list->tag == tag;
}

std::optional<DragDescription::List> DragDescription::readList(const juce::var& description)
{
    const auto* elements = description.getArray();
    // A non-array, a one-element array or a non-string first element is not a list, so for example
    // [5, [1]] reads as nothing.
    if (elements == nullptr || elements->size() < 2 || ! elements->getReference(0).isString())
        return std::nullopt;
    const auto* numbers = elements->getReference(1).getArray();
    if (numbers == nullptr)
        return std::nullopt;

    List list { elements->getReference(0).toString(), {} };
    for (const auto& number : *numbers)
        list.values.push_back((int) number);
    return list;
}

juce::var DragDescription::makeFavorite(int bank, int slot)
{
    return juce::Array<juce::var> { favoriteDataTag(), bank, slot };
}

std::optional<DragDescription::Favorite> DragDescription::readFavorite(const juce::var& description)
{
    const auto* elements = description.getArray();
    if (elements == nullptr || elements->size() != 3)
        return std::nullopt;
    const auto& tag = elements->getReference(0);
    const auto& bank = elements->getReference(1);
    const auto& slot = elements->getReference(2);
    // isInt tests the stored type, so a bank or slot held as a double or int64 fails here even
    // when its value is whole.
    if (! tag.isString() || tag.toString() != favoriteDataTag() || ! bank.isInt() || ! slot.isInt())
        return std::nullopt;
    // The only bank is 0; a description from elsewhere must not index past the slots.
    if ((int) bank != 0 || (int) slot < 0 || (int) slot >= slotCount)
        return std::nullopt;
    return Favorite { (int) bank, (int) slot };
}
} // namespace ui
