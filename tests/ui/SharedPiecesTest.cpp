/*
 * Tests small UI helpers. Scale-set choice ids are mapped to and from stored bytes and to their
 * two caption lists. Drag descriptions are built and read back as tagged arrays, and preset codes
 * pack a preset and a program index into one number. The program list row height is read from the
 * preferences store and clamped.
 */
#include "app/PreferencesData.h"
#include "ui/DragDescription.h"
#include "ui/ProgramListRowHeight.h"
#include "ui/ScaleSetChoices.h"

#include <gtest/gtest.h>


// Bytes 0..22 map to ids 1..23 and bytes 128..139 to ids 24..35; any other byte falls back to id
// 1. In the other direction, ids outside 1..35 give -1.
TEST(ScaleSetChoices, BytesAndChoiceIdsMapBothWays)
{
    struct Case
    {
        int byte;
        int id;
    };
    // byte -> id
    const Case toId[] = { { 0, 1 },    { 22, 23 },  { 23, 1 },   { 50, 1 },  { 127, 1 }, { 128, 24 },
                          { 133, 29 }, { 134, 30 }, { 139, 35 }, { 140, 1 }, { 255, 1 }, { -1, 1 } };
    for (const auto& c : toId)
        EXPECT_EQ(ui::ScaleSetChoices::idForByte(c.byte), c.id) << "byte " << c.byte;

    // id -> byte; ids outside the list are no choice
    const Case toByte[] = { { 0, 1 }, { 22, 23 }, { 128, 24 }, { 133, 29 }, { 134, 30 }, { 139, 35 }, { -1, 0 }, { -1, 36 } };
    for (const auto& c : toByte)
        EXPECT_EQ(ui::ScaleSetChoices::byteForId(c.id), c.byte) << "id " << c.id;
}

// Ids 24-29 are the user scales and 30-35 the user octaves. The list captions contain spaces and
// the dialog captions do not.
TEST(ScaleSetChoices, CaptionsOfTheListAndTheDialog)
{
    const auto& list = ui::ScaleSetChoices::listCaptions();
    const auto& dialog = ui::ScaleSetChoices::dialogCaptions();
    ASSERT_EQ(list.size(), 35);
    ASSERT_EQ(dialog.size(), 35);
    struct Case
    {
        int id;
        const char* listCaption;
        const char* dialogCaption;
    };
    const Case cases[] = { { 1, "Equal Temp", "Equal Temp" },     { 14, "Reverse", "Reverse" },
                           { 15, "ZQJ001", "ZQJ001" },             { 23, "QJ003", "QJ003" },
                           { 24, "User Scale 1", "UserScale1" },   { 27, "User Scale 4", "UserScale4" },
                           { 30, "User Octave 1", "UserOctave1" }, { 35, "User Octave 6", "UserOctave6" } };
    for (const auto& c : cases)
    {
        EXPECT_EQ(list[c.id - 1], c.listCaption);
        EXPECT_EQ(dialog[c.id - 1], c.dialogCaption);
    }
}

TEST(DragDescription, ListDescriptionsCarryTheirTagAndNumbers)
{
    using ui::DragDescription;
    // A list description is an array of the tag string and an array of numbers. `isList` matches
    // on the tag.
    const auto description = DragDescription::makeList(DragDescription::programListTag(), { 3, 4, 199 });
    EXPECT_TRUE(DragDescription::isList(description, "ProgramListDragItem"));
    EXPECT_FALSE(DragDescription::isList(description, DragDescription::presetDataTag()));
    const auto read = DragDescription::readList(description);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->values, (std::vector<int> { 3, 4, 199 }));

    // Further elements are ignored; anything of another shape is not a list.
    const juce::var longer = juce::Array<juce::var> { "PresetDataDragItem", juce::Array<juce::var> { 5 }, "extra" };
    EXPECT_TRUE(DragDescription::isList(longer, DragDescription::presetDataTag()));
    // Refused: a void var, a bare string, a tag without a list, a number where the list belongs,
    // and a non-string tag.
    const juce::var notLists[] = { juce::var(), juce::var("ProgramListDragItem"),
                                   juce::Array<juce::var> { "ProgramListDragItem" },
                                   juce::Array<juce::var> { "ProgramListDragItem", 5 },
                                   juce::Array<juce::var> { 7, juce::Array<juce::var> { 5 } } };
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
    // Code = preset * 1024 + program: (1, 5) gives 1029, and (63, 199) gives 64512 + 199 = 64711.
    // Presets of 64 and more still decode back unchanged.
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
    const auto slot5 = DragDescription::readFavorite(DragDescription::makeFavorite(0, 5));
    ASSERT_TRUE(slot5.has_value());
    EXPECT_EQ(slot5->bank, 0);
    EXPECT_EQ(slot5->slot, 5);

    const auto tag = DragDescription::favoriteDataTag();
    // Refused: slots 8 and -1, bank 1, arrays with two or four elements, a string slot, and a
    // foreign tag.
    const juce::var refused[] = { DragDescription::makeFavorite(0, 8), DragDescription::makeFavorite(0, -1),
                                  DragDescription::makeFavorite(1, 0),
                                  juce::Array<juce::var> { tag, 0 },
                                  juce::Array<juce::var> { tag, 0, 1, 2 },
                                  juce::Array<juce::var> { tag, 0, "1" },
                                  juce::Array<juce::var> { "ProgramListDragItem", 0, 1 } };
    for (const auto& description : refused)
        EXPECT_FALSE(DragDescription::readFavorite(description).has_value()) << juce::JSON::toString(description, true);
}

TEST(ProgramListRowHeight, TheStoredValueIsClampedWhereItSizesRowsAndKept)
{
    using x52718_preferences::PreferencesData;
    // A store without the key: its file is removed before it is read again.
    const auto startAfresh = [] {
        // Deleting both the singleton and its file means the next `getInstance` finds no stored
        // key.
        delete PreferencesData::getInstanceWithoutCreating();
        PreferencesData::getPreferencesFile().deleteFile();
        return PreferencesData::getInstance();
    };

    auto* preferences = startAfresh();
    EXPECT_EQ(ui::ProgramListRowHeight::fromPreferences(), 1) << "missing";

    struct Case
    {
        const char* stored;
        int rowHeight;
    };
    // Stored text reads as 1 when it is missing, non-numeric or below 1, and is capped at 1000.
    // The stored string itself is left as written.
    const Case cases[] = { { "25", 25 }, { "2", 2 },       { "1", 1 },       { "0", 1 },          { "-3", 1 },
                           { "abc", 1 }, { "400", 400 },   { "1000", 1000 }, { "1001", 1000 },    { "99999999999", 1000 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        preferences->setString("ProgramListHeight", c.stored);
        EXPECT_EQ(ui::ProgramListRowHeight::fromPreferences(), c.rowHeight);
        EXPECT_EQ(preferences->getString("ProgramListHeight"), c.stored);
    }
    // The store is reset again at the end so that later tests find no row height saved.
    startAfresh();
}
