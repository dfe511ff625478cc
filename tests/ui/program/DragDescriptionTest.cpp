/*
 * Checks the drag descriptions that the program list, the preset lists and the favourite tiles
 * exchange. A description is a var array whose first element is a tag string, followed by either
 * one array of numbers or a bank and a slot. Preset codes pack a preset index and a program index
 * into one int. Each test builds descriptions with DragDescription or by hand and expects them to
 * be read back or refused.
 */
#include "ui/program/DragDescription.h"

#include <gtest/gtest.h>

TEST(DragDescription, ListDescriptionsCarryTheirTagAndNumbers)
{
    using ui::DragDescription;
    // isList matches on the tag text, so the literal below must equal what programListTag returns.
    const auto description = DragDescription::makeList(DragDescription::programListTag(), { 3, 4, 199 });
    EXPECT_TRUE(DragDescription::isList(description, "ProgramListDragItem"));
    EXPECT_FALSE(DragDescription::isList(description, DragDescription::presetDataTag()));
    // readList returns the numbers of the second element in their order, duplicates and gaps
    // included.
    const auto read = DragDescription::readList(description);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->values, (std::vector<int> { 3, 4, 199 }));

    // Further elements are ignored; anything of another shape is not a list.
    const juce::var longer = juce::Array<juce::var> { "PresetDataDragItem", juce::Array<juce::var> { 5 }, "extra" };
    EXPECT_TRUE(DragDescription::isList(longer, DragDescription::presetDataTag()));
    // Refused in turn: an empty var, a bare string, a one-element array, a number where the list
    // belongs, and a number where the tag belongs.
    const juce::var notLists[] = { juce::var(), juce::var("ProgramListDragItem"),
                                   juce::Array<juce::var> { "ProgramListDragItem" },
                                   juce::Array<juce::var> { "ProgramListDragItem", 5 },
                                   juce::Array<juce::var> { 7, juce::Array<juce::var> { 5 } } };
    // The JSON printout names the refused shape if one is read as a list after all.
    for (const auto& shape : notLists)
        EXPECT_FALSE(DragDescription::readList(shape).has_value()) << juce::JSON::toString(shape, true);
}

TEST(DragDescription, PresetCodesKeepTheWholePresetIndex)
{
    using ui::DragDescription;
    struct Case
    {
        int preset;
        int program;
        int code;
    };
    // Traced: preset 1 and program 5 give 1 × 1024 + 5 = 1029, and 63 and 199 give 64512 + 199 =
    // 64711. Presets 64 and 200 must also survive the round trip, so the preset part may not be
    // cut to a narrow field.
    const Case cases[] = { { 0, 0, 0 }, { 0, 199, 199 }, { 1, 5, 1029 }, { 63, 199, 64711 }, { 64, 3, 65539 }, { 200, 0, 204800 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DragDescription::presetCode(c.preset, c.program), c.code);
        EXPECT_EQ(DragDescription::presetIndexOf(c.code), c.preset);
        EXPECT_EQ(DragDescription::programIndexOf(c.code), c.program);
    }
}

TEST(DragDescription, FavouriteDescriptionsAreShapeAndRangeChecked)
{
    using ui::DragDescription;
    // A favourite description round-trips through makeFavorite and readFavorite with its bank and
    // slot unchanged.
    const auto slot5 = DragDescription::readFavorite(DragDescription::makeFavorite(0, 5));
    ASSERT_TRUE(slot5.has_value());
    EXPECT_EQ(slot5->bank, 0);
    EXPECT_EQ(slot5->slot, 5);

    const auto tag = DragDescription::favoriteDataTag();
    // Refused: slots 8 and -1, which lie outside the eight tiles; bank 1; too few or too many
    // elements; a slot given as a string; and a program-list tag.
    const juce::var refused[] = { DragDescription::makeFavorite(0, 8), DragDescription::makeFavorite(0, -1),
                                  DragDescription::makeFavorite(1, 0),
                                  juce::Array<juce::var> { tag, 0 },
                                  juce::Array<juce::var> { tag, 0, 1, 2 },
                                  juce::Array<juce::var> { tag, 0, "1" },
                                  juce::Array<juce::var> { "ProgramListDragItem", 0, 1 } };
    for (const auto& description : refused)
        EXPECT_FALSE(DragDescription::readFavorite(description).has_value()) << juce::JSON::toString(description, true);
}
