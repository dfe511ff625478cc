/*
 * Checks that the row height read from the stored program list height is held to 1..1000 and falls
 * back to 1 when the key is missing, while the stored string itself stays exactly as written.
 */
#include "app/PreferencesData.h"
#include "ui/program/ProgramListRowHeight.h"

#include <gtest/gtest.h>

TEST(ProgramListRowHeight, TheStoredValueIsClampedWhereItSizesRowsAndKept)
{
    using x52718_preferences::PreferencesData;
    // A store without the key: its file is removed before it is read again.
    const auto startAfresh = [] {
        // Deleting the singleton and its file before getInstance makes the next read find no key;
        // the same reset at the end leaves no value behind for later tests.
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
    // "0" and "-3" are raised to 1, "1001" and an overflowing number are lowered to 1000, and
    // "abc" gives the same 1 as a missing key.
    const Case cases[] = { { "25", 25 }, { "2", 2 },       { "1", 1 },       { "0", 1 },          { "-3", 1 },
                           { "abc", 1 }, { "400", 400 },   { "1000", 1000 }, { "1001", 1000 },    { "99999999999", 1000 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        preferences->setString("ProgramListHeight", c.stored);
        EXPECT_EQ(ui::ProgramListRowHeight::fromPreferences(), c.rowHeight);
        EXPECT_EQ(preferences->getString("ProgramListHeight"), c.stored);
    }
    startAfresh();
}
