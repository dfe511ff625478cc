/*
 * Drives ProgramListComponent through its table and checks several behaviours. Row selection
 * publishes to SelectedProgramStatus and CurrentProgramData and triggers live sends, and showing
 * the program tab again resends the program. Dropped program lists and presets become controller
 * steps, a drag near an edge scrolls the table, and the drop indicator is painted. SetUp builds
 * the component on a ProgramListView and a ProgramListController over the live library, with fixed
 * row height, header height, tags and colours. flush delivers queued messages and then the two
 * singletons' pending updates, so every effect is visible before a check.
 */
#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "app/SelectedProgramStatus.h"
#include "app/TuningTabState.h"
#include "data/DataCenter.h"
#include "tests/support/EditsFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/program/DragDescription.h"
#include "ui/program/ProgramListComponent.h"
#include "ui/program/ProgramListController.h"
#include "ui/program/ProgramListView.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using edits_test::liveLibrary;
using edits_test::undoManager;
using Details = juce::DragAndDropTarget::SourceDetails;

// These match the sizes set on the list in SetUp, so pointInRow and the drop arithmetic agree on
// which row a point falls in.
constexpr int rowHeight = 20;
constexpr int headerHeight = 28;

std::vector<unsigned int> selectedPrograms()
{
    return ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
}

// Builds the program-list description [tag, array of program numbers].
juce::var programListDescription(std::vector<int> programs)
{
    juce::Array<juce::var> list;
    for (int p : programs)
        list.add(p);
    return juce::Array<juce::var> { "ProgramListDragItem", list };
}

// Builds the preset description [tag, array of preset codes].
juce::var presetDescription(std::vector<int> codes)
{
    juce::Array<juce::var> list;
    for (int c : codes)
        list.add(c);
    return juce::Array<juce::var> { "PresetDataDragItem", list };
}

// Holds the keys down while it lives, as the framework reports them.
struct ScopedModifiers
{
    // The current modifiers are static; the destructor sets them back to none, so a key never
    // outlives its case.
    explicit ScopedModifiers(int flags) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(flags); }
    ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

constexpr int alt = juce::ModifierKeys::altModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;

class ProgramListComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edits_test::resetEditingState();
        // The selection starts at row 0, so selecting row 7 later is a real change.
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
        flush();
        list = std::make_unique<ProgramListComponent>(&view, &controller);
        list->setRowHeight(rowHeight);
        list->setHeaderHeight(headerHeight);
        // The program-list tag is given first and the preset tag second; getDropMode later reports
        // 1 and 2 in this order.
        list->setDragTags(ui::DragDescription::programListTag(), ui::DragDescription::presetDataTag());
        // The first colour is the insert line and the second the hover fill; the indicator test
        // compares painted pixels with these values.
        list->setDropColours(juce::Colour(0xff730303), juce::Colour(0xdd430303));
        list->setSize(800, 600);
        liveLibrary().favoriteData.programNumbers = { 3, 0, 250, 199, 10, 11, 12, 5 };
        before.emplace(liveLibrary()); // a copy of everything; assignment would leave spares and texts
    }

    void TearDown() override
    {
        list.reset();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
        flush();
    }

    // Messages go first, because they may schedule the pending updates that the next two calls
    // handle at once.
    static void flush()
    {
        edits_test::flushMessages();
        ui::SelectedProgramStatus::getInstance()->handleUpdateNowIfNeeded();
        x52718_data::CurrentProgramData::getInstance()->handleUpdateNowIfNeeded();
    }

    // Table coordinates of a point inside a row (scrolled into view first), or of the gap above it.
    juce::Point<int> pointInRow(int row, int dy = rowHeight / 2)
    {
        // The row is scrolled into view first, so the point lies inside the visible table.
        auto& table = list->getTable();
        table.scrollToEnsureRowIsOnscreen(row);
        // With the default dy the point is mid-row; a small dy lands in the upper half, which
        // selects the gap before the row.
        return { 100, table.getRowPosition(row, true).getY() + dy };
    }

    // A drag of the description entering the table at the point and dropped there.
    void drop(const juce::var& description, juce::Point<int> at)
    {
        auto& table = list->getTable();
        const Details details(description, list.get(), at);
        // A failed assertion returns from this helper only, so the caller's checks still run and
        // report on an unchanged library.
        ASSERT_TRUE(table.isInterestedInDragSource(details));
        table.itemDragEnter(details);
        table.itemDropped(details);
        flush();
    }

    x52718_ui::ProgramListView view { &liveLibrary() };
    x52718_ui::ProgramListController controller { &liveLibrary() };
    std::unique_ptr<ProgramListComponent> list;
    std::optional<x52718_data::LibraryData> before;
};
} // namespace

TEST_F(ProgramListComponentTest, OneSelectedRowBecomesTheCurrentProgramAndIsSentSeveralClearIt)
{
    // Records the live sends made while it exists.
    edits_test::RecordedLiveSends sends;
    auto* current = x52718_data::CurrentProgramData::getInstance();
    auto& table = list->getTable();

    // Selecting a single row makes it the current library program and sends it once, identified by
    // its md5.
    table.selectRow(7);
    flush();
    EXPECT_EQ(selectedPrograms(), (std::vector<unsigned int> { 7 }));
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::libraryProgram);
    EXPECT_EQ(current->programIndex, 7);
    ASSERT_EQ(sends.sent.size(), 1u);
    EXPECT_EQ(sends.sent[0].md5, liveLibrary().programData[7].md5);

    // Selecting several rows clears the current program and sends nothing more.
    table.selectRangeOfRows(7, 9);
    flush();
    EXPECT_EQ(selectedPrograms(), (std::vector<unsigned int> { 7, 8, 9 }));
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::nothing);
    EXPECT_EQ(sends.sent.size(), 1u);

    // A selection made elsewhere shows in the table and is not published back.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3, 150 });
    flush();
    EXPECT_TRUE(table.isRowSelected(3));
    EXPECT_TRUE(table.isRowSelected(150));
    EXPECT_FALSE(table.isRowSelected(7));
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::nothing);
}

TEST_F(ProgramListComponentTest, ShowingTheProgramTabAgainSendsTheSelectedProgramOnceMore)
{
    // The list listens to the bar's change broadcasts, as it would to the main tab bar.
    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    bar.addTab("PROGRAM", juce::Colours::grey, 0);
    bar.addTab("MICROTUNING", juce::Colours::grey, 1);
    bar.setCurrentTabIndex(0, false);
    bar.addChangeListener(list.get());

    list->getTable().selectRow(12);
    flush();
    edits_test::RecordedLiveSends sends;

    // dispatchPendingMessages delivers the change broadcast now. tuningTabShown is then set to 1
    // as if the tuning tab had shown.
    bar.setCurrentTabIndex(1);
    bar.dispatchPendingMessages();
    tuningTabShown = 1;
    flush();
    EXPECT_TRUE(sends.sent.empty()) << "the tuning tab changes nothing here";

    // Returning to the program tab resets tuningTabShown to 0 and sends program 12 again, though
    // it was already current.
    bar.setCurrentTabIndex(0);
    bar.dispatchPendingMessages();
    flush();
    EXPECT_EQ(tuningTabShown, 0);
    ASSERT_EQ(sends.sent.size(), 1u) << "sent again although it was current";
    EXPECT_EQ(sends.sent[0].md5, liveLibrary().programData[12].md5);
    bar.removeChangeListener(list.get());
}

TEST_F(ProgramListComponentTest, DropsOnTheTableMoveCopyAndFetchPresetsAndSelectTheirRows)
{
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    // One installed preset with named programs and fresh md5s.
    presets.presetData.assign(1, {});
    for (int n = 0; n < 200; ++n)
    {
        auto& program = presets.presetData[0].getProgramData(n);
        program.setProgramName("Preset " + std::to_string(n));
        program.updateMd5();
    }

    struct Case
    {
        const char* what;
        juce::var description;
        int row;
        int dy;
        int modifiers;
        std::map<int, const x52718_data::ProgramData*> changed; // empty: no step
        std::vector<unsigned int> selected;
        const char* step;
        // Only the move case renumbers the favourites; every other case expects these values
        // unchanged.
        std::array<juce::int32, 8> favourites { 3, 0, 250, 199, 10, 11, 12, 5 };
    };
    const auto& old = before->programData;
    const auto& preset = presets.presetData[0].programData;
    // Traced: dy 2 in row 0 is the gap before row 0, so 3 and 4 move to the top. dy 2 in row 3 is
    // the gap right before the block, so nothing changes. dy 5 in row 10 hovers row 10, so Alt or
    // Ctrl copies onto rows 10 and 11. Codes 7, 8 and 9 name preset 0, and three programs onto row
    // 198 are cut to two.
    const Case cases[] = {
        { "3 and 4 to the top", programListDescription({ 3, 4 }), 0, 2, 0,
          { { 0, &old[3] }, { 1, &old[4] }, { 2, &old[0] }, { 3, &old[1] }, { 4, &old[2] } }, { 0, 1 }, "DragInsert",
          { 0, 2, 250, 199, 10, 11, 12, 5 } },
        { "on its own place", programListDescription({ 3, 4 }), 3, 2, 0, {}, { 3, 4 }, nullptr },
        { "Alt: copy onto row 10", programListDescription({ 3, 4 }), 10, 5, alt,
          { { 10, &old[3] }, { 11, &old[4] } }, { 10, 11 }, "DragCopy" },
        // Many Linux desktops keep Alt+drag for moving the window.
        { "Ctrl: copy onto row 10", programListDescription({ 3, 4 }), 10, 5, ctrl,
          { { 10, &old[3] }, { 11, &old[4] } }, { 10, 11 }, "DragCopy" },
        { "presets onto row 198", presetDescription({ 7, 8, 9 }), 198, 5, 0,
          { { 198, &preset[7] }, { 199, &preset[8] } }, { 198, 199 }, "DragCopyPreset" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from a new component, a reset library and the row 0 selection.
        TearDown();
        SetUp();
        {
            // The inner block releases the key before the library and the selection are checked.
            ScopedModifiers held(c.modifiers);
            drop(c.description, pointInRow(c.row, c.dy));
        }

        auto expected = *before;
        for (auto [target, program] : c.changed)
            expected.programData[(size_t) target] = *program;
        expected.favoriteData.programNumbers = c.favourites;
        EXPECT_TRUE(edits_test::sameLibrary(expected, liveLibrary()));
        if (c.step == nullptr)
            EXPECT_FALSE(undoManager().canUndo());
        else
        {
            EXPECT_EQ(undoManager().getUndoDescription(), c.step);
            undoManager().undo();
            EXPECT_TRUE(edits_test::sameLibrary(*before, liveLibrary()));
            EXPECT_FALSE(undoManager().canUndo());
        }
        // Every case lists the rows expected to be selected after the drop, including the one that
        // changes nothing.
        if (! c.selected.empty())
        {
            EXPECT_EQ(selectedPrograms(), c.selected);
        }
    }
    presets.presetData.clear();
}

TEST_F(ProgramListComponentTest, OnlyProgramAndPresetDescriptionsWithTheirTagsInterestTheTable)
{
    auto& table = list->getTable();
    // Asking for interest also records the drop mode of an accepted description.
    const auto interested = [&](const juce::var& d) { return table.isInterestedInDragSource(Details(d, list.get(), {})); };
    EXPECT_TRUE(interested(programListDescription({ 1 })));
    EXPECT_EQ(list->getDropMode(), 1);
    EXPECT_TRUE(interested(presetDescription({ 1 })));
    EXPECT_EQ(list->getDropMode(), 2);
    EXPECT_FALSE(interested(juce::Array<juce::var> { "FavoriteDataDragItem", 0, 3 }));
    EXPECT_FALSE(interested(juce::Array<juce::var> { "SomethingElse", juce::Array<juce::var> { 1 } }));
    EXPECT_FALSE(interested(juce::var("ProgramListDragItem")));
    // A refused description leaves the mode of the last accepted one in place.
    EXPECT_EQ(list->getDropMode(), 2) << "kept from the last accepted drag";

    // With Alt held and the pointer beside the rows, a copy drop does nothing.
    ScopedModifiers held(alt);
    // x = -5 lies beside the rows, so no row is hovered. A copy with hovered row -1 has no
    // targets, and the drop leaves no step.
    const Details outside(programListDescription({ 3 }), list.get(), { -5, 100 });
    table.itemDragEnter(outside);
    EXPECT_EQ(table.getHoveredRow(), -1);
    table.itemDropped(outside);
    flush();
    EXPECT_FALSE(undoManager().canUndo());
}

TEST_F(ProgramListComponentTest, ADragHeldAtAnEdgeScrollsTheTableAndTheScrollTicksRunOnlyDuringTheDrag)
{
    auto& table = list->getTable();
    // The scroll timer runs only while a drag is over the table.
    EXPECT_FALSE(table.isScrollTimerRunning()) << "an idle table wakes nobody";

    struct Case
    {
        int y;
        bool down;
    };
    // y = 0 lies in the header, which counts as the top band and scrolls up. Two pixels above the
    // bottom edge lies in the bottom band and scrolls down.
    for (const auto& c : { Case { 0, false }, Case { table.getHeight() - 2, true } })
    {
        SCOPED_TRACE(c.y);
        // Starting halfway lets the table move in either direction.
        table.setVerticalPosition(0.5);
        const Details details(programListDescription({ 5 }), list.get(), { 100, c.y });
        table.itemDragEnter(details);
        EXPECT_TRUE(table.isScrollTimerRunning());
        const auto start = table.getVerticalPosition();
        // The message loop runs until the timer has moved the table the expected way.
        EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] {
            return c.down ? table.getVerticalPosition() > start : table.getVerticalPosition() < start;
        }));

        // Leaving the table stops the timer. A further run of the loop must not move the position.
        table.itemDragExit(details);
        EXPECT_FALSE(table.isScrollTimerRunning());
        const auto stopped = table.getVerticalPosition();
        svtn_test::runMessageLoopUntil([] { return false; }, 300);
        EXPECT_EQ(table.getVerticalPosition(), stopped);
    }
}

TEST_F(ProgramListComponentTest, TheDropIndicatorIsALineAtTheGapOrTheHoveredRowFilled)
{
    auto& table = list->getTable();
    // Paints one row background into a new transparent image 100 pixels wide and one row high.
    const auto paintedRow = [&](int row) {
        juce::Image image(juce::Image::ARGB, 100, rowHeight, true);
        juce::Graphics g(image);
        list->paintRowBackground(g, row, 100, rowHeight, false);
        return image;
    };
    const juce::Colour line(0xff730303);
    // The alpha of the hover fill must match exactly; its red is allowed within 2 of the fill
    // colour's.
    const auto isHoverFill = [](juce::Colour c) { return c.getAlpha() == 0xdd && std::abs(c.getRed() - 0x43) <= 2; };

    // dy 2 in row 5 chooses gap 5. The line is the top two pixel rows of row 5; row 4's last pixel
    // row stays clear.
    table.itemDragEnter(Details(programListDescription({ 3 }), list.get(), pointInRow(5, 2)));
    EXPECT_EQ(paintedRow(5).getPixelAt(50, 0), line);
    EXPECT_EQ(paintedRow(5).getPixelAt(50, 1), line);
    EXPECT_NE(paintedRow(5).getPixelAt(50, 2), line);
    EXPECT_NE(paintedRow(4).getPixelAt(50, rowHeight - 1), line);

    // dy 15 is in the lower half of row 199, so the gap is 200 and the line is drawn along the
    // bottom of row 199.
    table.itemDragMove(Details(programListDescription({ 3 }), list.get(), pointInRow(199, 15)));
    ASSERT_EQ(table.getInsertIndex(), 200);
    EXPECT_EQ(paintedRow(199).getPixelAt(50, rowHeight - 2), line);
    EXPECT_NE(paintedRow(199).getPixelAt(50, 0), line);

    // With Alt or Ctrl held the drop is a copy: the hovered row 199 is filled, row 198 is not, and
    // the insert line is hidden.
    for (const int copyKey : { alt, ctrl })
    {
        ScopedModifiers held(copyKey);
        EXPECT_TRUE(isHoverFill(paintedRow(199).getPixelAt(50, 8)));
        EXPECT_FALSE(isHoverFill(paintedRow(198).getPixelAt(50, 8)));
        EXPECT_NE(paintedRow(199).getPixelAt(50, rowHeight - 2), line);
    }
    // After the drag leaves the table, no line is painted.
    table.itemDragExit(Details(programListDescription({ 3 }), list.get(), {}));
    EXPECT_NE(paintedRow(199).getPixelAt(50, rowHeight - 2), line);
}
