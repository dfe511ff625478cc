/*
 * Tests the drop arithmetic of DragInsertOrder, DragCopyTarget and DragCopyPreset, together with
 * the ProgramListController methods that apply it to the live library. SetUp resets the editing
 * state, sets favourites that include a number past the library, and keeps a full copy of the
 * library. Each case builds the expected library from that copy with libraryWith. expectOneStep
 * then checks the drop and requires a single undo step with the given name, which undo and redo
 * move between exactly. A move also renumbers the favourites; copies leave them as they were.
 */
#include "app/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "tests/support/EditsFixture.h"
#include "ui/program/DragCopyPreset.h"
#include "ui/program/DragCopyTarget.h"
#include "ui/program/DragInsertOrder.h"
#include "ui/program/ProgramListController.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using edits_test::liveLibrary;
using edits_test::undoManager;

// Inclusive ranges of old program numbers that, one after the other, make the order expected.
std::vector<int> orderOf(const std::vector<std::pair<int, int>>& ranges)
{
    // Traced: {{3, 4}, {0, 2}, {5, 199}} gives 3, 4, 0, 1, 2, 5, 6, … 199, all 200 numbers once
    // each.
    std::vector<int> order;
    for (auto [first, last] : ranges)
        for (int n = first; n <= last; ++n)
            order.push_back(n);
    return order;
}

class ProgramDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edits_test::resetEditingState();
        // 250 lies outside the 200 programs and 199 is the last row, so the renumbering is checked
        // at both ends.
        liveLibrary().favoriteData.programNumbers = { 3, 0, 250, 199, 10, 11, 12, 5 };
        before.emplace(liveLibrary()); // a copy of everything; assignment would leave spares and texts
    }

    // The library with program i replaced by the old program sources[i] wherever one is given.
    x52718_data::LibraryData libraryWith(const std::map<int, const x52718_data::ProgramData*>& programs,
                                         const std::array<juce::int32, 8>& favourites)
    {
        // Starting from the copy taken before the drop keeps every program that the drop does not
        // name.
        auto expected = *before;
        // The pointers refer into the before copy, so a target gets a program as it was before the
        // drop, even where one drop both reads and writes the same row.
        for (auto [target, program] : programs)
            expected.programData[(size_t) target] = *program;
        expected.favoriteData.programNumbers = favourites;
        return expected;
    }

    // One undo step named as given, which undo and redo take back and forth exactly.
    void expectOneStep(const juce::String& name, const x52718_data::LibraryData& expected)
    {
        // Queued messages are delivered first, so deferred edits and change notices are in place
        // before the comparison.
        edits_test::flushMessages();
        EXPECT_TRUE(edits_test::sameLibrary(expected, liveLibrary())) << "after the drop";
        EXPECT_TRUE(edits_test::isEdited());
        ASSERT_TRUE(undoManager().canUndo());
        EXPECT_EQ(undoManager().getUndoDescription(), name);
        undoManager().undo();
        EXPECT_TRUE(edits_test::sameLibrary(*before, liveLibrary())) << "after undo";
        // One undo must reach the starting library and leave nothing more to undo; a drop split
        // into several steps fails here.
        EXPECT_FALSE(undoManager().canUndo()) << "the drop was more than one step";
        undoManager().redo();
        EXPECT_TRUE(edits_test::sameLibrary(expected, liveLibrary())) << "after redo";
    }

    void expectNoStep()
    {
        edits_test::flushMessages();
        EXPECT_TRUE(edits_test::sameLibrary(*before, liveLibrary()));
        EXPECT_FALSE(undoManager().canUndo());
        EXPECT_FALSE(edits_test::isEdited());
    }

    // The controller edits the same live library that the checks read.
    x52718_ui::ProgramListController controller { &liveLibrary() };
    std::optional<x52718_data::LibraryData> before;
};
} // namespace

TEST_F(ProgramDropTest, AMoveReordersTheProgramsAndRenumbersTheFavouritesInOneStep)
{
    struct Case
    {
        const char* what;
        std::vector<int> dragged;
        int gap;
        std::vector<std::pair<int, int>> order;
        std::vector<int> newPositions;
        std::array<juce::int32, 8> favourites; // before: 3, 0, 250, 199, 10, 11, 12, 5
    };
    // Traced: with 199 moved to the top, every number below it moves down one row, so favourites
    // 3, 0, 10 become 4, 1, 11 and 199 becomes 0, while 250 stays. With 10 and 11 after the last
    // row, 12 takes row 10, 199 takes row 197, and 10 and 11 end at rows 198 and 199.
    const Case cases[] = {
        { "3 and 4 to the top", { 3, 4 }, 0, { { 3, 4 }, { 0, 2 }, { 5, 199 } }, { 0, 1 },
          { 0, 2, 250, 199, 10, 11, 12, 5 } },
        { "10 and 11 after the last row", { 10, 11 }, 200, { { 0, 9 }, { 12, 199 }, { 10, 11 } }, { 198, 199 },
          { 3, 0, 250, 197, 198, 199, 10, 5 } },
        { "a scattered selection", { 0, 5 }, 3, { { 1, 2 }, { 0, 0 }, { 5, 5 }, { 3, 4 }, { 6, 199 } }, { 2, 3 },
          { 4, 2, 250, 199, 10, 11, 12, 3 } },
        { "199 to the top", { 199 }, 0, { { 199, 199 }, { 0, 198 } }, { 0 }, { 4, 1, 250, 0, 11, 12, 13, 6 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        // order lists the old numbers in their new row order; newPositions gives the rows where
        // the dragged programs end up.
        const ui::DragInsertOrder move(c.dragged, c.gap);
        ASSERT_EQ(move.order, orderOf(c.order));
        EXPECT_EQ(move.newPositions, c.newPositions);

        controller.dragInsert(move.order);

        std::map<int, const x52718_data::ProgramData*> programs;
        // The new row i holds the old program order[i].
        for (int i = 0; i < 200; ++i)
            programs[i] = &before->programData[(size_t) move.order[(size_t) i]];
        expectOneStep("DragInsert", libraryWith(programs, c.favourites));
    }
}

TEST_F(ProgramDropTest, AMoveOnItsOwnPlaceOrWithABrokenOrderChangesNothing)
{
    struct Case
    {
        const char* what;
        std::vector<int> order;
    };
    // A gap directly before or after the dragged block leaves the order as it was. A repeated
    // number, a number past the library and an order of 199 entries are all expected to leave the
    // library untouched and unmarked.
    const Case cases[] = {
        { "gap before the block", ui::DragInsertOrder({ 3, 4 }, 3).order },
        { "gap after the block", ui::DragInsertOrder({ 3, 4 }, 5).order },
        { "gap 200 after the last rows", ui::DragInsertOrder({ 198, 199 }, 200).order },
        { "a number dragged twice", ui::DragInsertOrder({ 3, 3 }, 0).order },
        { "a number outside the library", ui::DragInsertOrder({ 250 }, 0).order },
        { "a short order", orderOf({ { 1, 199 } }) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        controller.dragInsert(c.order);
        expectNoStep();
    }
}

TEST_F(ProgramDropTest, ACopyWritesTheBlockFromTheHoveredRowAsItWasBeforeTheDrop)
{
    struct Case
    {
        const char* what;
        std::vector<int> dragged;
        int hoveredRow;
        std::map<int, int> targets;
    };
    // A program block that would run past the last row is moved back so that it ends there: three
    // onto row 199 fill rows 197 to 199. In the overlapping case, row 2 must receive the old
    // program 1, not the program just written into row 1.
    const Case cases[] = {
        { "three onto the last row", { 3, 4, 5 }, 199, { { 197, 3 }, { 198, 4 }, { 199, 5 } } },
        { "an overlapping block", { 0, 1 }, 1, { { 1, 0 }, { 2, 1 } } },
        { "one onto the first row", { 150 }, 0, { { 0, 150 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        const ui::DragCopyTarget copy(c.dragged, c.hoveredRow);
        ASSERT_EQ(copy.targets, c.targets);

        controller.dragCopy(copy.targets);

        std::map<int, const x52718_data::ProgramData*> programs;
        for (auto [target, source] : c.targets)
            programs[target] = &before->programData[(size_t) source];
        // Copies keep the favourite numbers as they were.
        expectOneStep("DragCopy", libraryWith(programs, before->favoriteData.programNumbers));
    }

    // A pointer outside the rows, or an empty selection, gives no targets.
    EXPECT_TRUE(ui::DragCopyTarget({ 3 }, -1).targets.empty()) << "pointer outside the rows";
    EXPECT_TRUE(ui::DragCopyTarget({}, 5).targets.empty());
}

TEST_F(ProgramDropTest, PresetProgramsLandFromTheHoveredRowCutAtTheLastRow)
{
    // Fills a two-preset library with distinct names and a comment. The md5 is refreshed after
    // each edit, so that sameLibrary can tell the copied programs apart.
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    presets.presetData.assign(2, {});
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n < 200; ++n)
        {
            auto& program = presets.presetData[(size_t) p].getProgramData(n);
            program.setProgramName("Preset " + std::to_string(p) + "-" + std::to_string(n));
            program.information.comment = "preset comment";
            program.updateMd5();
        }
    // The spare preset program is named so the case for an uninstalled preset can show it was the
    // one used.
    presets.sparePresetData.getProgramData(5).setProgramName("Spare 5");
    presets.sparePresetData.getProgramData(5).updateMd5();
    // Packs a preset and a program index the same way as the codes in the DragDescription tests:
    // code(1, 7) is 1024 + 7 = 1031.
    const auto code = [](int preset, int program) { return (preset << 10) | program; };

    struct Case
    {
        const char* what;
        std::vector<int> codes;
        int hoveredRow;
        std::map<int, int> targets;
        std::vector<const x52718_data::ProgramData*> programs; // of the targets in order
    };
    // Preset programs are not moved back like program copies: five codes onto row 198 keep only
    // the first two. Preset 64 is not installed, since only two are, so row 10 is expected to get
    // spare program 5.
    const Case cases[] = {
        { "five onto row 198", { code(1, 7), code(0, 3), code(1, 9), code(0, 1), code(0, 2) }, 198,
          { { 198, code(1, 7) }, { 199, code(0, 3) } },
          { &presets.presetData[1].programData[7], &presets.presetData[0].programData[3] } },
        { "one onto the top", { code(0, 199) }, 0, { { 0, code(0, 199) } }, { &presets.presetData[0].programData[199] } },
        // Preset index 64 would read as library 0 through a six-bit field.
        { "a library that is not installed", { code(64, 5) }, 10, { { 10, code(64, 5) } },
          { &presets.sparePresetData.programData[5] } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        const ui::DragCopyPreset copy(c.codes, c.hoveredRow);
        ASSERT_EQ(copy.targets, c.targets);

        // Anything printed during the copy is captured and not checked.
        edits_test::capturedStdout([&] { controller.dragCopyPreset(copy.targets); });

        std::map<int, const x52718_data::ProgramData*> programs;
        size_t k = 0;
        // The map iterates in ascending row order, which is the order in which c.programs is
        // listed.
        for (auto [target, unused] : c.targets)
            programs[target] = c.programs[k++];
        expectOneStep("DragCopyPreset", libraryWith(programs, before->favoriteData.programNumbers));
    }

    EXPECT_TRUE(ui::DragCopyPreset({ code(0, 1) }, -1).targets.empty());
    // The singleton's presets are cleared so that later tests start with none.
    presets.presetData.clear();
}
