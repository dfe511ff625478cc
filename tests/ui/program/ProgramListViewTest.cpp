/*
 * Checks the table model behind the program list: the text each column shows, decoded from the
 * program's bytes, and the cell components it hands out for the name and scale set columns. Edits
 * made through those components reach the live library as one undoable step. An edit that would
 * not change the value leaves the library and the undo history alone. A reused cell must keep its
 * children in place and write to the row it was made for. Each test starts from resetEditingState,
 * with a fresh live library and undo history.
 */
#include "app/ApplicationUndoManager.h"
#include "tests/support/EditsFixture.h"
#include "ui/dialogs/OpenDialogs.h"
#include "ui/program/ProgramDisplayName.h"
#include "ui/program/ProgramListItemComponentWrapper.h"
#include "ui/program/ProgramListView.h"

#include <gtest/gtest.h>

namespace
{
using edits_test::liveLibrary;
using edits_test::undoManager;
using View = x52718_ui::ProgramListView;

std::string storedName(int program)
{
    // The stored name is the 12 bytes at offsets 4 to 15 of the program's binary, with its padding
    // blanks included.
    const auto& binary = liveLibrary().programData[(size_t) program].binary;
    return std::string(binary.begin() + 4, binary.begin() + 16);
}

class ProgramListViewTest : public ::testing::Test
{
protected:
    void SetUp() override { edits_test::resetEditingState(); }

    // The cell component of a row, as the table would get it.
    std::unique_ptr<ProgramListItemComponentWrapper> cell(int row, int column, juce::Component* reused = nullptr)
    {
        // The caller owns what refreshComponentForCell returns, so it is wrapped in a unique_ptr;
        // a component of another type gives a null wrapper and fails the check.
        auto* component = view.refreshComponentForCell(row, column, false, reused);
        auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(component);
        EXPECT_NE(wrapper, nullptr);
        return std::unique_ptr<ProgramListItemComponentWrapper>(wrapper);
    }

    void setScaleSetByte(int program, juce::uint8 value)
    {
        auto& p = liveLibrary().programData[(size_t) program];
        // Byte 78 holds the scale set; the checksum is recomputed after the write so that it
        // matches the new bytes.
        p.binary[78] = value;
        p.updateMd5();
    }

    // The view reads and edits the live library through this pointer.
    View view { &liveLibrary() };
};
} // namespace

TEST_F(ProgramListViewTest, PaintedCellsShowTheNumberAndTheParameterTexts)
{
    struct Case
    {
        int offset;
        juce::uint8 value;
        int column;
        juce::String text;
    };
    // Each case writes one byte of program 9 and reads the text back at once. For example, 0xCB is
    // 11001011 with low bits 011 and shows MONO; 0x90 is 10010000 with top bits 10 and shows SAW.
    const Case cases[] = {
        { 64, 0xCB, View::voiceModeColumn, "MONO" },   // lowest 3 bits
        { 64, 0x07, View::voiceModeColumn, "SIDE CHAIN" },
        { 52, 0x90, View::vco1WaveColumn, "SAW" },     // top 2 bits
        { 52, 0x40, View::vco1WaveColumn, "TRI" },
        { 53, 0xC0, View::vco2WaveColumn, "SAW" },     // 3 is clamped to 2
        { 53, 0x3F, View::vco2WaveColumn, "SQR" },
        { 72, 77, View::sliderAssignColumn, "PITCH BEND" },
        { 72, 63, View::sliderAssignColumn, "-- 63 --" },
        { 72, 200, View::sliderAssignColumn, "GATE TIME" }, // clamped to 78
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        auto& program = liveLibrary().programData[9];
        program.binary[(size_t) c.offset] = c.value;
        EXPECT_EQ(view.getCellText(9, c.column), c.text);
    }
    // The number column is one-based. The name column paints no text because it gets a component,
    // while the voice mode column gets no component and so has its text painted.
    EXPECT_EQ(view.getCellText(0, View::numberColumn), "1");
    EXPECT_EQ(view.getCellText(199, View::numberColumn), "200");
    EXPECT_EQ(view.getCellText(3, View::nameColumn), "");
    EXPECT_EQ(view.refreshComponentForCell(3, View::voiceModeColumn, false, nullptr), nullptr);
}

TEST_F(ProgramListViewTest, TheNameCellShowsTheNameUpToItsFirstByteOutsideAscii)
{
    auto& program = liveLibrary().programData[4];
    program.setProgramName("Warm Strings");
    auto label = cell(4, View::nameColumn);
    EXPECT_EQ(label->label.getText(), "Warm Strings");
    EXPECT_EQ(label->mode, ProgramListItemComponentWrapper::nameLabel);

    // Offset 6 is the third name byte, since offset 4 holds the first, so 0xE9 there cuts "Warm
    // Strings" to "Wa".
    program.binary[6] = 0xE9;
    label = cell(4, View::nameColumn);
    EXPECT_EQ(label->label.getText(), "Wa");
}

TEST_F(ProgramListViewTest, ARenameIsFilteredAndStoredAsOneUndoStep)
{
    struct Case
    {
        juce::String typed;
        const char* stored; // nullptr: nothing stored, the label shows the old name again
    };
    // Stored names are 12 bytes padded with blanks. Characters such as é and tab become blanks,
    // and longer names are cut to 12. Nothing is stored when the result is all blanks or equals
    // the current name.
    const Case cases[] = {
        { "Bright Pad", "Bright Pad  " },
        { "Lead #1 (v2)", "Lead #1 (v2)" },
        { juce::String(juce::CharPointer_UTF8("Caf\xc3\xa9 Noir")), "Caf  Noir   " },
        { "A much longer name than fits", "A much longe" },
        { "!?#$%&'()*+,", "!?#$%&'()*+," },
        { "-./:;<=>@ az", "-./:;<=>@ az" },
        { "tab\there", "tab here    " },
        { juce::String(juce::CharPointer_UTF8("\xc3\xa9\xc3\xa9")), nullptr },
        { "", nullptr },
        { "Prog 12     ", nullptr }, // the name it has, blanks included
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.toStdString());
        // SetUp is run again for each case, so every case starts from the same library and an
        // empty undo history.
        SetUp();
        const auto before = liveLibrary();
        auto wrapper = cell(12, View::nameColumn);
        // A synchronous text change stands in for the user finishing an edit; flushMessages then
        // runs whatever the listener queued.
        wrapper->label.setText(c.typed, juce::sendNotificationSync);
        edits_test::flushMessages();

        if (c.stored == nullptr)
        {
            EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
            EXPECT_FALSE(undoManager().canUndo());
            EXPECT_EQ(wrapper->label.getText(), "Prog 12     ");
            continue;
        }
        EXPECT_EQ(storedName(12), c.stored);
        EXPECT_EQ(undoManager().getUndoDescription(), "PasteProgramName");
        EXPECT_TRUE(edits_test::isEdited());
        const auto renamed = liveLibrary();
        undoManager().undo();
        EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
        EXPECT_FALSE(undoManager().canUndo());
        undoManager().redo();
        EXPECT_TRUE(edits_test::sameLibrary(renamed, liveLibrary()));
        // The same cell, refreshed after redo, shows the stored and padded name, so the label
        // follows the library and not what was typed.
        EXPECT_EQ(cell(12, View::nameColumn, wrapper.release())->label.getText().toStdString(), c.stored);
    }
}

// A termination request ends a rename still being typed as Escape does: the name stays, nothing
// is recorded, and nothing is left open that would hold the request back.
TEST_F(ProgramListViewTest, ARenameEndedByWhatIsOpenBeingClosedKeepsTheName)
{
    const auto before = liveLibrary();
    auto wrapper = cell(12, View::nameColumn);
    // On the screen, where the editor takes the keyboard focus.
    wrapper->setSize(200, 25);
    // The cell must sit in a visible window for showEditor to open an editor; that open editor is
    // what OpenDialogs reports as open.
    juce::DocumentWindow window("list", juce::Colours::black, 0, true);
    window.setContentNonOwned(wrapper.get(), true);
    window.setVisible(true);
    wrapper->label.showEditor();
    auto* editor = wrapper->label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("Lost name", false);
    ASSERT_TRUE(ui::OpenDialogs::anyOpen());

    ui::OpenDialogs::closeTopmost();
    // Closing completes through the message loop, so the loop runs in 10 ms slices, at most 200 of
    // them (about 2 s), until nothing is open.
    for (int i = 0; i < 200 && ui::OpenDialogs::anyOpen(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    edits_test::flushMessages();
    EXPECT_FALSE(ui::OpenDialogs::anyOpen());
    EXPECT_FALSE(wrapper->label.isBeingEdited());
    EXPECT_EQ(wrapper->label.getText(), "Prog 12     ");
    EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
    EXPECT_FALSE(undoManager().canUndo());
    EXPECT_FALSE(edits_test::isEdited());
}

TEST_F(ProgramListViewTest, TheScaleSetCellShowsTheChoiceOfTheByteAndRefreshingWritesNothing)
{
    struct Case
    {
        juce::uint8 value;
        juce::String shown;
    };
    // Bytes 0 to 22 pick fixed scales, 128 to 133 User Scale 1 to 6, and 134 to 139 User Octave 1
    // to 6, which makes 23 + 12 = 35 items. Bytes 23 to 127 and 140 to 255 show Equal Temp.
    const Case cases[] = {
        { 0, "Equal Temp" },   { 13, "Reverse" },        { 22, "QJ003" },          { 23, "Equal Temp" },
        { 127, "Equal Temp" }, { 128, "User Scale 1" },  { 130, "User Scale 3" },  { 134, "User Octave 1" },
        { 139, "User Octave 6" }, { 140, "Equal Temp" }, { 255, "Equal Temp" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown.toStdString() + " for " + std::to_string(c.value));
        setScaleSetByte(20, c.value);
        auto wrapper = cell(20, View::scaleSetColumn);
        EXPECT_EQ(wrapper->mode, ProgramListItemComponentWrapper::scaleSetComboBox);
        EXPECT_EQ(wrapper->comboBox.getNumItems(), 35);
        EXPECT_EQ(wrapper->comboBox.getText(), c.shown);
        // Showing the current value must not count as choosing it: after the flush, the byte is
        // unchanged and there is still no undo step.
        edits_test::flushMessages();
        EXPECT_EQ(liveLibrary().programData[20].binary[78], c.value);
        EXPECT_FALSE(undoManager().canUndo());
    }
}

TEST_F(ProgramListViewTest, ARefreshedCellKeepsItsShownChildAndSwitchesOnlyWithTheColumn)
{
    // Counts how often a child was taken out and put back into a cell.
    struct MoveCounter : juce::ComponentListener
    {
        // Counts each time the watched child is removed from or added to a parent.
        void componentParentHierarchyChanged(juce::Component&) override { ++moves; }
        int moves = 0;
    };

    // A reused cell refreshed for the same column keeps its child where it is: putting a combo
    // box back rebuilds its text box, which on a shown window costs round trips to the window
    // system.
    auto wrapper = cell(7, View::scaleSetColumn);
    MoveCounter comboMoves, labelMoves;
    wrapper->comboBox.addComponentListener(&comboMoves);
    wrapper->label.addComponentListener(&labelMoves);

    // The released pointer goes back in as the reused component, as the table passes it, and
    // ownership returns with the result.
    wrapper = cell(8, View::scaleSetColumn, wrapper.release());
    ASSERT_EQ(wrapper->getNumChildComponents(), 1);
    EXPECT_EQ(wrapper->getChildComponent(0), &wrapper->comboBox);
    EXPECT_TRUE(wrapper->comboBox.isVisible());
    EXPECT_EQ(wrapper->comboBox.row, 8);
    EXPECT_EQ(comboMoves.moves, 0);

    // The same cell reused for the other column shows only the other child, and back.
    wrapper = cell(8, View::nameColumn, wrapper.release());
    EXPECT_EQ(wrapper->mode, ProgramListItemComponentWrapper::nameLabel);
    ASSERT_EQ(wrapper->getNumChildComponents(), 1);
    EXPECT_EQ(wrapper->getChildComponent(0), &wrapper->label);
    EXPECT_TRUE(wrapper->label.isVisible());
    // A second refresh for the name column must not move the label, so the single move counted is
    // the switch from combo box to label.
    wrapper = cell(8, View::nameColumn, wrapper.release());
    EXPECT_EQ(labelMoves.moves, 1);

    wrapper = cell(9, View::scaleSetColumn, wrapper.release());
    EXPECT_EQ(wrapper->mode, ProgramListItemComponentWrapper::scaleSetComboBox);
    ASSERT_EQ(wrapper->getNumChildComponents(), 1);
    EXPECT_EQ(wrapper->getChildComponent(0), &wrapper->comboBox);

    wrapper->comboBox.removeComponentListener(&comboMoves);
    wrapper->label.removeComponentListener(&labelMoves);

    // The cell's colours: white text on a selected row, light grey otherwise, a light grey arrow
    // and nothing drawn behind; its text box shows the same text colour.
    for (const bool selected : { true, false })
    {
        // The selected flag decides the text colour; the arrow and the transparent parts stay the
        // same in both states.
        auto* component = view.refreshComponentForCell(9, View::scaleSetColumn, selected, wrapper.release());
        wrapper.reset(dynamic_cast<ProgramListItemComponentWrapper*>(component));
        ASSERT_NE(wrapper, nullptr);
        auto& box = wrapper->comboBox;
        const auto text = juce::Colour(selected ? 0xffffffff : 0xffd3d3d3);
        EXPECT_EQ(box.findColour(juce::ComboBox::textColourId), text);
        EXPECT_EQ(box.findColour(juce::ComboBox::arrowColourId), juce::Colour(0xffd3d3d3));
        for (auto id : { juce::ComboBox::buttonColourId, juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId })
            EXPECT_EQ(box.findColour(id), juce::Colours::transparentBlack);
        // The combo box's first child is its text label, which must follow the same text colour.
        auto* textBox = dynamic_cast<juce::Label*>(box.getChildComponent(0));
        ASSERT_NE(textBox, nullptr);
        EXPECT_EQ(textBox->findColour(juce::Label::textColourId), text);
    }
}

TEST_F(ProgramListViewTest, AScaleSetChoiceIsStoredAsOneUndoStep)
{
    struct Case
    {
        juce::uint8 before;
        int chosenId;
        int stored; // -1: no step
    };
    // Ids 1 to 23 map to bytes 0 to 22, id 24 to 128, and id 35 to 139. Choosing the item already
    // shown, such as Equal Temp for byte 255 or id 8 for byte 7, makes no step.
    const Case cases[] = {
        { 0, 35, 139 }, { 0, 23, 22 }, { 0, 24, 128 }, { 139, 2, 1 }, { 50, 3, 2 },
        { 255, 1, -1 }, // 255 counts as Equal Temp
        { 7, 8, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("byte " + std::to_string(c.before) + " id " + std::to_string(c.chosenId));
        SetUp();
        setScaleSetByte(30, c.before);
        const auto before = liveLibrary();
        auto wrapper = cell(30, View::scaleSetColumn);
        wrapper->comboBox.setSelectedId(c.chosenId, juce::sendNotificationSync);
        edits_test::flushMessages();

        if (c.stored < 0)
        {
            EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
            EXPECT_FALSE(undoManager().canUndo());
            continue;
        }
        EXPECT_EQ(liveLibrary().programData[30].binary[78], c.stored);
        EXPECT_EQ(undoManager().getUndoDescription(), "PasteProgramTuning");
        const auto chosen = liveLibrary();
        undoManager().undo();
        EXPECT_TRUE(edits_test::sameLibrary(before, liveLibrary()));
        EXPECT_FALSE(undoManager().canUndo());
        undoManager().redo();
        EXPECT_TRUE(edits_test::sameLibrary(chosen, liveLibrary()));
    }
}

TEST_F(ProgramListViewTest, AChoiceAnnouncedAfterTheCellWasReusedLandsOnTheRowItWasMadeFor)
{
    setScaleSetByte(40, 0);
    setScaleSetByte(41, 5);
    auto wrapper = cell(40, View::scaleSetColumn);
    wrapper->comboBox.setSelectedId(30, juce::sendNotificationAsync); // the user's choice, announced later
    auto* reused = wrapper.release();
    wrapper = cell(41, View::scaleSetColumn, reused); // scrolled before the announcement
    ASSERT_EQ(wrapper.get(), reused);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    edits_test::flushMessages();

    // Id 30 maps to 128 + (30 − 24) = 134 and lands on row 40, the cell's row at the time of the
    // choice. Row 41 keeps its 5, which the box now shows as Kirnberger.
    EXPECT_EQ(liveLibrary().programData[40].binary[78], 134);
    EXPECT_EQ(liveLibrary().programData[41].binary[78], 5);
    EXPECT_EQ(wrapper->comboBox.getText(), "Kirnberger") << "the reused cell shows its new row";
    undoManager().undo();
    EXPECT_FALSE(undoManager().canUndo()) << "one step";
}
