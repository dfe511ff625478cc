/*
 * Checks how scale-set bytes map to one-based choice ids and back, and that the list and dialog
 * caption tables each hold 35 entries indexed by id minus one.
 */
#include "ui/program/ScaleSetChoices.h"

#include <gtest/gtest.h>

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
    // Bytes 0 to 22 give ids 1 to 23 and bytes 128 to 139 give 24 to 35, so 133 gives 133 - 128 +
    // 24 = 29; every other byte, negative included, falls back to id 1.
    for (const auto& c : toId)
        EXPECT_EQ(ui::ScaleSetChoices::idForByte(c.byte), c.id) << "byte " << c.byte;

    // id -> byte; ids outside the list are no choice
    const Case toByte[] = { { 0, 1 }, { 22, 23 }, { 128, 24 }, { 133, 29 }, { 134, 30 }, { 139, 35 }, { -1, 0 }, { -1, 36 } };
    // Here the byte field is the expected result: ids 0 and 36 fall outside 1 to 35 and give -1.
    for (const auto& c : toByte)
        EXPECT_EQ(ui::ScaleSetChoices::byteForId(c.id), c.byte) << "id " << c.id;
}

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
        // The list caption spells user entries with spaces, the dialog caption without.
        EXPECT_EQ(list[c.id - 1], c.listCaption);
        EXPECT_EQ(dialog[c.id - 1], c.dialogCaption);
    }
}
