#include "ui/program/DraggableTableListBox.h"

#include <gtest/gtest.h>

namespace
{
using Table = ui::DraggableTableListBox;
constexpr int header = 28;
constexpr int height = 400;
} // namespace

TEST(DragTracking, ScrollSpeedGrowsWithTheSquareOfTheDepthIntoTheEdgeBands)
{
    struct Case
    {
        int y;
        int rowHeight;
        double speed; // times 3600
    };
    const Case cases[] = {
        { 10, 20, -100 },  // over the header: the full band
        { 28, 20, -100 },  // top of the rows
        { 37, 20, -1 },    // last pixel of the top band
        { 38, 20, 0 },     // below it
        { 390, 20, 0 },    // last pixel before the bottom band
        { 391, 20, 4 },    // into the bottom band
        { 399, 20, 100 },  // last pixel of the table
        { 200, 20, 0 },
        { 10, 1, 0 },      // one-pixel rows have no band
        { 399, 1, 0 },
        { 210, 400, -324 }, // rows higher than the table: the bands overlap, the top one counts
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("y " + std::to_string(c.y) + " row height " + std::to_string(c.rowHeight));
        EXPECT_DOUBLE_EQ(Table::scrollSpeedFor(c.y, c.rowHeight, header, height), c.speed / 3600.0);
    }
}

TEST(DragTracking, InsertGapAndHoveredRowFollowThePointerAndTheScrollPosition)
{
    struct Case
    {
        int y;
        int scrollY;
        int insertIndex;
        int hoveredRow;
    };
    const Case cases[] = {
        { 28, 0, 0, 0 },          // top of row 0
        { 37, 0, 0, 0 },          // upper half of row 0: the gap before it
        { 38, 0, 1, 0 },          // lower half: the gap after it
        { 48, 0, 1, 1 },
        { 10, 0, 0, 0 },          // less than a row above the rows still counts as row 0
        { 7, 0, 0, -1 },          // a full row above
        { 28, 100, 5, 5 },        // scrolled by five rows
        { 28 + 3990, 0, 200, 199 }, // lower half of the last row
        { 28 + 4000, 0, 200, -1 },  // below the last row
        { 28 + 9000, 0, 200, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("y " + std::to_string(c.y) + " scrolled " + std::to_string(c.scrollY));
        EXPECT_EQ(Table::insertIndexFor(c.y, c.scrollY, 20, header, 200), c.insertIndex);
        EXPECT_EQ(Table::hoveredRowFor(c.y, c.scrollY, 20, header, 200), c.hoveredRow);
    }
}
