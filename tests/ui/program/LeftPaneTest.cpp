#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "tests/support/EditsFixture.h"
#include "ui/program/LeftPaneComponent.h"

#include <gtest/gtest.h>

namespace
{
// Counts the look-and-feel changes that reach the table's children.
struct LookAndFeelProbe : juce::Component
{
    void lookAndFeelChanged() override { ++changes; }
    int changes = 0;
};
} // namespace

TEST(LeftPaneTest, OnlyAChangedRowHeightPreferenceLaysTheTableOutAgain)
{
    edits_test::resetEditingState();
    auto& preferences = *x52718_preferences::PreferencesData::getInstance();
    const auto key = x52718_preferences::ProgramListHeightKey;
    preferences.setInt(key, 25);

    LeftPaneComponent pane;
    auto& table = pane.getProgramList()->getTable();
    EXPECT_EQ(table.getRowHeight(), 25);
    LookAndFeelProbe probe;
    table.addChildComponent(probe);

    struct Case
    {
        int stored;
        int rowHeight;
        int changes; // look-and-feel changes so far
    };
    // Another preference changed: the table is left alone. The list fonts are sized from the
    // stored value, so a new value beyond the row-height bound still lays the table out again.
    const Case cases[] = {
        { 25, 25, 0 }, { 30, 30, 1 }, { 30, 30, 1 }, { 5000, 1000, 2 }, { 6000, 1000, 3 }, { 0, 1, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        preferences.setInt(key, c.stored);
        pane.preferencesDataChanged();
        EXPECT_EQ(table.getRowHeight(), c.rowHeight);
        EXPECT_EQ(probe.changes, c.changes);
    }

    table.removeChildComponent(&probe);
    preferences.setInt(key, 25);
    edits_test::flushMessages();
}
