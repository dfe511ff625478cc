/*
 * Checks the program tuning content. Its combo box shows the scale set of the first selected
 * program. In a modal dialog, OK ends with 1 and hands back the chosen item's index, while Cancel
 * ends with 0 and hands back index -1. The library's bytes are left unchanged either way.
 */
#include "app/SelectedProgramStatus.h"
#include "tests/support/EditsFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/program/ProgramTuningEditComponent.h"

#include <gtest/gtest.h>

namespace
{
using edits_test::liveLibrary;

class ProgramTuningDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { edits_test::resetEditingState(); }
    void TearDown() override { ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 }); }

    void setScaleSet(int program, juce::uint8 value) { liveLibrary().programData[(size_t) program].binary[78] = value; }
};
} // namespace

TEST_F(ProgramTuningDialogTest, TheFirstSelectedProgramsScaleSetIsShownAndOnlyOkHandsAChoiceBack)
{
    struct Case
    {
        juce::uint8 value;
        const char* shown;
    };
    const Case cases[] = { { 130, "UserScale3" }, { 255, "Equal Temp" }, { 50, "Equal Temp" }, { 22, "QJ003" },
                           { 139, "UserOctave6" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        setScaleSet(40, c.value);
        // Program 41 holds 0, so the choice shown can only come from program 40, the first one
        // selected.
        setScaleSet(41, 0);
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 40, 41 });
        ProgramTuningEditComponent content;
        EXPECT_EQ(content.getComboBox().getText(), c.shown);
        EXPECT_EQ(content.getComboBox().getNumItems(), 35);
    }

    // Inside a dialog window: OK ends it with 1 and hands the choice back, Cancel ends it with 0 and
    // hands back nothing.
    struct Press
    {
        int chosenId;
        bool ok;
        int result;
        int index;
    };
    // The chosen index is the id minus one: id 35 gives 34, and id 23 gives 22.
    const Press presses[] = { { 35, true, 1, 34 }, { 23, true, 1, 22 }, { 24, false, 0, -1 } };
    for (const auto& p : presses)
    {
        SCOPED_TRACE(p.chosenId);
        auto* content = new ProgramTuningEditComponent();
        juce::DialogWindow window("Program Tuning", juce::Colours::white, true, false);
        window.setContentOwned(content, true);
        int result = -1;
        // The modal callback records the result; the loop below waits for it to change from -1,
        // because the dialog ends through the message loop.
        window.enterModalState(false, juce::ModalCallbackFunction::create([&result](int r) { result = r; }));
        content->getComboBox().setSelectedId(p.chosenId, juce::sendNotificationSync);
        content->buttonClicked(p.ok ? &content->getOkButton() : &content->getCancelButton());
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return result != -1; }));
        EXPECT_EQ(result, p.result);
        EXPECT_EQ(content->getChosenIndex(), p.index);
    }
    // Program 40 still holds 139 from the last case above, even though OK handed back other
    // choices.
    EXPECT_EQ(liveLibrary().programData[40].binary[78], 139) << "the dialog itself stores nothing";
}
