// The edited flag across transactions, saves and undo, and what the undo history keeps.

#include "app/ApplicationUndoManager.h"
#include "app/DataEditStatus.h"
#include "app/DataEditStatusListener.h"
#include "app/TuningState.h"
#include "app/actions/InitializeProgramDataAction.h"
#include "app/actions/SetFavoriteParameterAction.h"
#include "app/actions/SetLibraryDataAction.h"
#include "app/actions/SetProgramDataAction.h"
#include "app/actions/SetProgramNameAction.h"
#include "app/actions/SetProgramTuningAction.h"
#include "app/actions/SetTuneOctDataAction.h"
#include "app/actions/SetTuneOctEditAction.h"
#include "app/actions/SetTuneScaleDataAction.h"
#include "app/actions/SetTuneScaleEditAction.h"
#include "tests/support/EditsFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace edits_test;

namespace
{
void setFavorite(const char* transaction, int slot, int value)
{
    undoManager().beginNewTransaction(transaction);
    undoManager().perform(new x52718_action::SetFavoriteParameterAction(0, slot, value));
}

// What saving and opening do to the flag.
void save()
{
    application::DataEditStatus::getInstance()->setEdited(false);
}

struct FlagCounter : application::DataEditStatusListener
{
    FlagCounter() { application::DataEditStatus::getInstance()->addListener(this); }
    ~FlagCounter() override { application::DataEditStatus::getInstance()->removeListener(this); }
    void dataEditStatusChanged(const bool& edited) override
    {
        ++calls;
        last = edited;
    }
    int calls = 0;
    bool last = false;
};

int undoableTransactions()
{
    int count = 0;
    while (undoManager().canUndo())
    {
        undoManager().undo();
        ++count;
    }
    return count;
}

class EditedFlag : public ::testing::Test
{
protected:
    void SetUp() override { resetEditingState(); }
};
} // namespace

TEST_F(EditedFlag, ATransactionOfSeveralActionsIsOneStepForTheFlag)
{
    FlagCounter counter;
    const auto slot0 = liveLibrary().favoriteData.programNumbers[0];
    const auto slot1 = liveLibrary().favoriteData.programNumbers[1];

    undoManager().beginNewTransaction("SwapFavoriteData");
    undoManager().perform(new x52718_action::SetFavoriteParameterAction(0, 0, slot1));
    undoManager().perform(new x52718_action::SetFavoriteParameterAction(0, 1, slot0));
    flushMessages();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(counter.last);
    EXPECT_EQ(liveLibrary().favoriteData.programNumbers[0], slot1);
    EXPECT_EQ(liveLibrary().favoriteData.programNumbers[1], slot0);

    // Undone newest first, as a whole: the first action saw the flag clear and clears it again.
    undoManager().undo();
    flushMessages();
    EXPECT_EQ(counter.calls, 2);
    EXPECT_FALSE(counter.last);
    EXPECT_EQ(liveLibrary().favoriteData.programNumbers[0], slot0);
    EXPECT_EQ(liveLibrary().favoriteData.programNumbers[1], slot1);
    EXPECT_FALSE(undoManager().canUndo());
}

TEST_F(EditedFlag, ClearingSeveralProgramsUndoesAsOne)
{
    const x52718_data::LibraryData before(liveLibrary());
    undoManager().beginNewTransaction("ClearProgramData");
    for (int p : { 4, 5, 6 })
        undoManager().perform(new x52718_action::InitializeProgramDataAction(p));
    for (size_t p : { 4u, 5u, 6u })
        EXPECT_EQ(liveLibrary().programData[p].binary, x52718_data::ProgramData().binary);

    undoManager().undo();
    EXPECT_TRUE(sameLibrary(before, liveLibrary()));
    EXPECT_FALSE(isEdited());
}

TEST_F(EditedFlag, UndoingBackToTheOpenedLibraryClearsIt)
{
    setFavorite("SetFavoriteData", 0, 1);
    setFavorite("SetFavoriteData", 1, 2);
    setFavorite("SetFavoriteData", 2, 3);

    undoManager().undo();
    EXPECT_TRUE(isEdited());
    undoManager().undo();
    EXPECT_TRUE(isEdited());
    undoManager().undo();
    EXPECT_FALSE(isEdited());
    undoManager().redo();
    EXPECT_TRUE(isEdited());
}

// After a save, undoing an edit made before it leaves the library unlike the saved file: the flag
// says so, and stays set however far the undo goes, while an edit made after the save undoes
// back to the saved state.
TEST_F(EditedFlag, TellsTheTruthAfterSaveThenUndo)
{
    setFavorite("SetFavoriteData", 0, 1);   // A
    setFavorite("SetFavoriteData", 1, 2);   // B
    save();
    EXPECT_FALSE(isEdited());

    setFavorite("SetFavoriteData", 2, 3);   // C, after the save
    EXPECT_TRUE(isEdited());

    undoManager().undo(); // C: back to the saved state
    EXPECT_FALSE(isEdited());

    undoManager().undo(); // B: away from the saved state
    EXPECT_TRUE(isEdited());

    undoManager().undo(); // A
    EXPECT_TRUE(isEdited());

    undoManager().redo();
    undoManager().redo(); // back at the saved state; the flag errs on the side of asking
    EXPECT_TRUE(isEdited());
    undoManager().redo();
    EXPECT_TRUE(isEdited());
}

TEST_F(EditedFlag, UndoOfTheWholeLibraryAfterSaveMarksItEdited)
{
    undoManager().beginNewTransaction("Receive Library");
    undoManager().perform(new x52718_action::SetLibraryDataAction(x52718_data::LibraryData()));
    save();

    undoManager().undo();
    EXPECT_TRUE(isEdited());
}

// Saved while the edit was undone, then redone and undone again: the library is back at the
// saved state and the flag is clear.
TEST_F(EditedFlag, SaveWhileUndoneThenRedoAndUndo)
{
    setFavorite("SetFavoriteData", 0, 1);
    undoManager().undo();
    save();

    undoManager().redo();
    EXPECT_TRUE(isEdited());
    undoManager().undo();
    EXPECT_FALSE(isEdited());
}

TEST_F(EditedFlag, AnEditOnAnEditedLibraryLeavesItEditedWhenUndone)
{
    application::DataEditStatus::getInstance()->setEdited(true);
    setFavorite("SetFavoriteData", 0, 1);
    undoManager().undo();
    EXPECT_TRUE(isEdited());
}

TEST(UndoHistory, SizesInUnits)
{
    const x52718_data::ProgramData program;
    const struct
    {
        const char* name;
        std::unique_ptr<juce::UndoableAction> action;
        int units;
    } cases[] = {
        { "InitializeProgramDataAction", std::make_unique<x52718_action::InitializeProgramDataAction>(0), 516 },
        { "SetFavoriteParameterAction", std::make_unique<x52718_action::SetFavoriteParameterAction>(0, 0, 0), 20 },
        { "SetLibraryDataAction", std::make_unique<x52718_action::SetLibraryDataAction>(x52718_data::LibraryData()), 213232 },
        { "SetProgramDataAction", std::make_unique<x52718_action::SetProgramDataAction>(0, program), 1028 },
        { "SetProgramNameAction", std::make_unique<x52718_action::SetProgramNameAction>(0, program, "x"), 536 },
        { "SetProgramTuningAction", std::make_unique<x52718_action::SetProgramTuningAction>(0, program, 1), 518 },
        { "SetTuneOctDataAction", std::make_unique<x52718_action::SetTuneOctDataAction>(0, x52718_data::TuneOctData()), 180 },
        { "SetTuneOctEditAction", std::make_unique<x52718_action::SetTuneOctEditAction>(0), 128 },
        { "SetTuneScaleDataAction", std::make_unique<x52718_action::SetTuneScaleDataAction>(0, x52718_data::TuneScaleData()), 868 },
        { "SetTuneScaleEditAction", std::make_unique<x52718_action::SetTuneScaleEditAction>(0), 820 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.action->getSizeInUnits(), c.units) << c.name;
        // Every action stays an entry of its own within its transaction.
        EXPECT_EQ(c.action->createCoalescedAction(c.action.get()), nullptr) << c.name;
    }
}

TEST(UndoHistory, KeepsTheLastTwentyWholeLibraries)
{
    resetEditingState();
    for (int i = 0; i < 25; ++i)
    {
        undoManager().beginNewTransaction("Receive Library");
        undoManager().perform(new x52718_action::SetLibraryDataAction(x52718_data::LibraryData()));
    }
    EXPECT_EQ(undoManager().getNumberOfUnitsTakenUpByStoredCommands(), 20 * 213232);
    EXPECT_EQ(undoableTransactions(), 20);
}

TEST(UndoHistory, KeepsSmallEditsWhileTheyFitTheUnits)
{
    resetEditingState();
    for (int i = 0; i < 300; ++i)
        setFavorite("SetFavoriteData", i % 8, i % 200);
    EXPECT_EQ(undoManager().getNumberOfUnitsTakenUpByStoredCommands(), 300 * 20);
    EXPECT_EQ(undoableTransactions(), 300);
}

TEST(UndoHistory, DropsTheOldestOnlyBeyondBothLimits)
{
    resetEditingState();
    // 19 clears of 200 programs: 19 * 200 * 516 = 1,960,800 units, under the limit.
    for (int t = 0; t < 19; ++t)
    {
        undoManager().beginNewTransaction("ClearProgramData");
        for (int p = 0; p < 200; ++p)
            undoManager().perform(new x52718_action::InitializeProgramDataAction(p));
    }
    // One more whole library passes 2,000,000 units, but 20 transactions are always kept.
    undoManager().beginNewTransaction("Receive Library");
    undoManager().perform(new x52718_action::SetLibraryDataAction(x52718_data::LibraryData()));
    EXPECT_EQ(undoableTransactions(), 20);

    // A 21st transaction over the unit limit drops the oldest.
    resetEditingState();
    for (int t = 0; t < 19; ++t)
    {
        undoManager().beginNewTransaction("ClearProgramData");
        for (int p = 0; p < 200; ++p)
            undoManager().perform(new x52718_action::InitializeProgramDataAction(p));
    }
    setFavorite("SetFavoriteData", 0, 1);
    undoManager().beginNewTransaction("Receive Library");
    undoManager().perform(new x52718_action::SetLibraryDataAction(x52718_data::LibraryData()));
    EXPECT_EQ(undoableTransactions(), 20);
}
