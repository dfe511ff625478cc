/*
 * Drives drops onto the eight favourite tiles of FavoriteEditComponent and checks the library's
 * favourite program numbers, the undo step each drop leaves, and the tiles' text and layout. The
 * tests call a tile's drag-target methods directly with hand-built descriptions. They set the
 * framework's current modifier keys to choose between a swap and a copy. Each case resets the
 * editing state and builds a new panel, so no case sees another's library or undo history.
 */
#include "app/ApplicationUndoManager.h"
#include "tests/support/EditsFixture.h"
#include "ui/program/DragDescription.h"
#include "ui/program/FavoriteEditComponent.h"

#include <gtest/gtest.h>

namespace
{
using edits_test::liveLibrary;
using edits_test::undoManager;
using Details = juce::DragAndDropTarget::SourceDetails;
using Favourites = std::array<juce::int32, 8>;

// Builds the program-list shape [tag, array of numbers] by hand with the literal tag, so the tag
// text is pinned as well.
juce::var programs(std::vector<int> numbers)
{
    juce::Array<juce::var> list;
    for (int n : numbers)
        list.add(n);
    return juce::Array<juce::var> { "ProgramListDragItem", list };
}

// Builds the favourite shape [tag, bank, slot].
juce::var tile(int bank, int slot)
{
    return juce::Array<juce::var> { "FavoriteDataDragItem", bank, slot };
}

class FavoriteDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edits_test::resetEditingState();
        // Every slot holds a different number, so a swap or a copy shows which slots changed. For
        // example, slots 2 and 5 hold 10 and 40.
        liveLibrary().favoriteData.programNumbers = { 0, 35, 10, 95, 108, 40, 151, 199 };
        panel = std::make_unique<FavoriteEditComponent>();
    }

    void TearDown() override
    {
        // The current modifiers are static, so a held Alt or Ctrl would otherwise carry into the
        // next case or test.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        panel.reset();
    }

    std::unique_ptr<FavoriteEditComponent> panel;
};
} // namespace

TEST_F(FavoriteDropTest, DropsOnATileSetSwapOrCopyFavouritesInOneStep)
{
    struct Case
    {
        const char* what;
        juce::var description;
        int target;
        int modifiers;
        const char* step; // nullptr: not accepted, nothing changes
        Favourites after;
    };
    // Traced: tile 2 onto tile 5 with no key swaps 10 and 40. With Alt or Ctrl it copies 10 into
    // slot 5 and keeps slot 2. A list of three programs sets only its first number, 77, into slot
    // 3.
    const Case cases[] = {
        { "three programs: the first only", programs({ 77, 78, 79 }), 3, 0, "SetFavoriteData",
          { 0, 35, 10, 77, 108, 40, 151, 199 } },
        { "tile 2 swapped onto tile 5", tile(0, 2), 5, 0, "SwapFavoriteData", { 0, 35, 40, 95, 108, 10, 151, 199 } },
        { "tile 2 copied onto tile 5 with Alt", tile(0, 2), 5, juce::ModifierKeys::altModifier, "CopyFavoriteData",
          { 0, 35, 10, 95, 108, 10, 151, 199 } },
        { "tile 2 copied onto tile 5 with Ctrl", tile(0, 2), 5, juce::ModifierKeys::ctrlModifier, "CopyFavoriteData",
          { 0, 35, 10, 95, 108, 10, 151, 199 } },
        { "a tile onto itself", tile(0, 4), 4, 0, nullptr, {} },
        { "an empty program list", programs({}), 0, 0, nullptr, {} },
        { "a slot that does not exist", tile(0, 9), 1, 0, nullptr, {} },
        { "a bank that does not exist", tile(3, 1), 2, 0, nullptr, {} },
        { "a preset description", juce::Array<juce::var> { "PresetDataDragItem", juce::Array<juce::var> { 1 } }, 1,
          0, nullptr, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // TearDown before SetUp releases the previous panel and modifiers before the library is
        // reset.
        TearDown();
        SetUp();
        const auto before = liveLibrary();
        auto& target = panel->getTile(c.target);
        // The panel is given as the drag source, with a point inside the tile.
        const Details details(c.description, panel.get(), { 10, 10 });
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(c.modifiers);

        // A description the tile refuses is never entered or dropped; the no-step branch below
        // then expects the library untouched.
        if (target.isInterestedInDragSource(details))
        {
            target.itemDragEnter(details);
            EXPECT_TRUE(target.isDragOver());
            target.itemDropped(details);
            EXPECT_FALSE(target.isDragOver());
        }
        // Queued messages are delivered before comparing, so that any deferred edit would show.
        edits_test::flushMessages();

        if (c.step == nullptr)
        {
            EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
            EXPECT_FALSE(undoManager().canUndo());
            continue;
        }
        EXPECT_EQ(liveLibrary().favoriteData.programNumbers, c.after);
        EXPECT_EQ(undoManager().getUndoDescription(), c.step);
        EXPECT_TRUE(edits_test::isEdited());
        // Undo must restore the whole library and leave nothing more to undo, which proves the
        // drop was a single step.
        undoManager().undo();
        EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
        EXPECT_FALSE(undoManager().canUndo());
        undoManager().redo();
        EXPECT_EQ(liveLibrary().favoriteData.programNumbers, c.after);
    }
}

TEST_F(FavoriteDropTest, TilesShowNumberAndNameAndFollowLibraryChanges)
{
    struct Case
    {
        int slot;
        const char* number;
        const char* name;
    };
    // The number text is the program number plus one, padded to three digits. Slot 7 holds 199 and
    // shows "200". Names are padded with spaces to twelve characters.
    const Case cases[] = {
        { 0, "001", "Prog 0      " },
        { 7, "200", "Prog 199    " },
        { 2, "011", "Prog 10     " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(panel->getTile(c.slot).getNumberText(), c.number);
        EXPECT_EQ(panel->getTile(c.slot).getName(), c.name);
    }

    // A rename and a favourite beyond the library reach the tiles at the next data-change notice.
    liveLibrary().programData[10].setProgramName("Renamed");
    // 250 lies beyond the library's programs; the tile is expected to show "251" with the spare
    // program's name, and to print an error line.
    liveLibrary().favoriteData.programNumbers[1] = 250;
    liveLibrary().spareProgramData.setProgramName("Spare");
    // The tiles pick up library changes only in dataChanged. The printed output is captured so the
    // error line can be checked.
    const auto printed = edits_test::capturedStdout([&] {
        for (int slot = 0; slot < 8; ++slot)
            panel->getTile(slot).dataChanged();
    });
    EXPECT_EQ(panel->getTile(2).getName(), "Renamed     ");
    EXPECT_EQ(panel->getTile(1).getNumberText(), "251");
    EXPECT_EQ(panel->getTile(1).getName(), "Spare       ");
    EXPECT_NE(printed.find("Program Number Error: 250"), std::string::npos);
}

TEST_F(FavoriteDropTest, TheTilesStandInOneRowAtTheirPositions)
{
    // At this size the tiles stand 20 pixels from the top and left edges, 86 by 80 each. Their
    // left edges step alternately by 99 and 100 pixels.
    panel->setBounds(0, 0, 2160, 160);
    const int expected[] = { 20, 119, 219, 318, 418, 517, 617, 716 };
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ(panel->getTile(slot).getBounds(), juce::Rectangle<int>(expected[slot], 20, 86, 80)) << slot;
    }
}
