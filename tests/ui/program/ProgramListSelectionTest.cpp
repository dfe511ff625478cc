/*
 * Checks that the program list's table agrees with the selection status, both in the rows it marks
 * selected and in the rows it paints, after each step that can change the selection. Those steps
 * are building the page, receiving, opening or starting a library, and move and copy drops with
 * their undo and redo. The fixture builds the page as the main window does. It flushes pending
 * broadcasts after every step so the table has caught up before it is inspected. The whole
 * sequence runs twice, once under each of the member codes 0 and 8.
 */
#include "app/ApplicationUndoManager.h"
#include "app/DataChangeBroadcaster.h"
#include "app/FileOperations.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/SelectedProgramStatus.h"
#include "app/actions/SetLibraryDataAction.h"
#include "menu/LibraryFileCommands.h"
#include "tests/support/EditsFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/program/DragDescription.h"
#include "ui/program/ProgramPaneComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace list_selection_test
{
using edits_test::undoManager;
using Details = juce::DragAndDropTarget::SourceDetails;

// The program page as the main window makes it: built at no size, then laid out by its tab.
class ProgramListSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edits_test::resetEditingState();
        // Rows of the height a start leaves, not of the one pixel of a missing preference.
        x52718_preferences::PreferencesData::getInstance()->setInt(x52718_preferences::ProgramListHeightKey, 25);
        // The selection starts at program 0, which is what the expected lists assume until a drop
        // changes it.
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
        flush();
    }

    void TearDown() override
    {
        // The page is dropped before the selection reset, so the next test starts with no table
        // and a selection of {0}.
        page.reset();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
        flush();
    }

    static void flush()
    {
        // Runs queued messages, then delivers the two broadcasters' pending async updates at once,
        // so every listener has seen each change before anything is checked.
        edits_test::flushMessages();
        data::DataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
        ui::SelectedProgramStatus::getInstance()->handleUpdateNowIfNeeded();
    }

    void buildPage()
    {
        // Resetting first destroys the old page before the new one exists, so two pages never
        // listen at the same time.
        page.reset();
        page = std::make_unique<ProgramPaneComponent>();
        page->setSize(775, 560);
    }

    ProgramListComponent& list() { return *page->getLeftPane()->getProgramList(); }

    // What the receive of a whole library does once the exchange has ended.
    void receive()
    {
        auto received = edits_test::makeDistinctLibrary();
        received.programData[0].setProgramName("Received");
        undoManager().beginNewTransaction("Receive Library");
        // The received library replaces the live one as a single undoable transaction; the async
        // broadcast that follows is delivered by flush.
        undoManager().perform(new x52718_action::SetLibraryDataAction(received));
        data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    }

    // Rows 3 and 4 dropped at the top of the table, or copied onto row 6.
    void drop(bool copy)
    {
        auto& table = list().getTable();
        // A move drop goes 2 pixels below the top of row 0, so it lands above that row; a copy
        // drop goes to the middle of row 6, 12 pixels down for 25-pixel rows.
        const int row = copy ? 6 : 0;
        const juce::Point<int> at(100, table.getRowPosition(row, true).getY() + (copy ? table.getRowHeight() / 2 : 2));
        const Details details(ui::DragDescription::makeList(ui::DragDescription::programListTag(), { 3, 4 }),
                              &list(), at);
        // Alt held during the drop makes it a copy; the modifiers are cleared afterwards so later
        // steps see no key held.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(copy ? juce::ModifierKeys::altModifier : 0);
        // The drag enters before it drops, the order in which a real drag reaches the table.
        table.itemDragEnter(details);
        table.itemDropped(details);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    // The table's selected rows are the selection status, and so are the rows painted as selected
    // (a row's background is filled only when it is selected; every expected row is on screen).
    void expectTableShowsTheSelection(const std::vector<unsigned int>& expected)
    {
        ASSERT_EQ(ui::SelectedProgramStatus::getInstance()->getSelectedPrograms(), expected);
        auto& table = list().getTable();
        std::vector<unsigned int> selectedRows, paintedRows;
        // Rows 0 to 199 are scanned; a row with no component, being off screen, can only add to
        // the selected list.
        for (int row = 0; row < 200; ++row)
        {
            if (table.isRowSelected(row))
                selectedRows.push_back((unsigned int) row);
            if (auto* rowComponent = table.getComponentForRowNumber(row))
            {
                const int height = rowComponent->getHeight();
                // An 8-pixel strip at the left edge is drawn without children; a non-transparent
                // pixel at mid height means the row background was filled.
                const auto picture = rowComponent->createComponentSnapshot({ 0, 0, 8, height }, false);
                if (picture.getPixelAt(4, height / 2).getAlpha() > 0)
                    paintedRows.push_back((unsigned int) row);
            }
        }
        EXPECT_EQ(selectedRows, expected) << "selected in the table";
        EXPECT_EQ(paintedRows, expected) << "painted as selected";
    }

    std::unique_ptr<ProgramPaneComponent> page;
};
} // namespace list_selection_test

using list_selection_test::ProgramListSelectionTest;

TEST_F(ProgramListSelectionTest, TheTableShowsTheSelectionAtEveryMomentThatCanChangeItInBothSchemes)
{
    using list_selection_test::undoManager;
    svtn_test::ScopedTempFolder folder;
    const auto saved = folder.file("Saved.svtnlib");
    // The saved file is reopened by the "open" and "start with a saved library" moments; 0 is the
    // success result expected here.
    ASSERT_EQ(writeLibraryFile(saved), 0);

    struct Moment
    {
        const char* what;
        std::function<void()> act;
        std::vector<unsigned int> selected;
    };
    // The moments run in order and share state: the drops act on the library that "new" left, and
    // each undo and redo follows the drop before it. After an undo or redo the dropped rows stay
    // selected, so the expected list matches the drop's.
    const Moment moments[] = {
        { "start", [&] { buildPage(); }, { 0 } },
        { "receive", [&] { receive(); }, { 0 } },
        { "open", [&] { ASSERT_EQ(openLibraryFile(saved), 0); }, { 0 } },
        { "new", [] { x52718_menu::LibraryFileCommands::newLibrary(); }, { 0 } },
        { "a move drop", [&] { drop(false); }, { 0, 1 } },
        { "its undo", [] { undoManager().undo(); }, { 0, 1 } },
        { "its redo", [] { undoManager().redo(); }, { 0, 1 } },
        { "a copy drop", [&] { drop(true); }, { 6, 7 } },
        { "its undo", [] { undoManager().undo(); }, { 6, 7 } },
        { "its redo", [] { undoManager().redo(); }, { 6, 7 } },
        { "start with a saved library",
          [&] {
              // The page and selection are reset before opening, so the library is already loaded
              // when the page is first built.
              page.reset();
              ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
              flush();
              ASSERT_EQ(openLibraryFile(saved), 0);
              buildPage();
          },
          { 0 } },
        { "start with several selected",
          [&] {
              // The selection is set before the page exists, so a new page must pick up an
              // existing selection of several rows.
              ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 2, 5 });
              flush();
              buildPage();
          },
          { 2, 5 } },
    };
    for (const int memberCode : { 0, 8 })
    {
        SCOPED_TRACE(memberCode);
        // The scheme object holds one member code for the whole pass of the loop.
        svtn_ui_test::ScopedMemberCode scheme(memberCode);
        for (const auto& moment : moments)
        {
            SCOPED_TRACE(moment.what);
            moment.act();
            flush();
            expectTableShowsTheSelection(moment.selected);
        }
        // TearDown and SetUp between passes make the second scheme begin from the same state as
        // the first; gtest still runs TearDown once more at the end.
        TearDown();
        SetUp();
    }
}
