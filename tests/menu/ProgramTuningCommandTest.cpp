/*
 * Tests the Edit Program Tuning command, which rewrites one byte of the single selected program's
 * binary from the choice made in a modal combo-box dialog. The fixture's answerDialog queues a
 * handler on the seam, so it must be called before invoke. When the command opens the dialog, the
 * handler records the caption shown and whether the modal state was set, then picks a choice and
 * ends the dialog. The tests compare the byte and undo history afterwards.
 */
#include "tests/menu/FileCommandFixture.h"

#include "ui/program/ProgramTuningEditComponent.h"

namespace
{
// Index into the program binary that each case writes before the dialog opens and reads back after
// it closes. The cases table pairs each stored value with the caption the dialog opens on.
constexpr size_t scaleSetByte = 78;

class ProgramTuningCommandTest : public menu_test::FileCommandTest
{
protected:
    // Answers the dialog: notes the entry it opened on, picks `choice` (by caption; empty for
    // none) and ends with OK, with Cancel, or as Escape does.
    enum class Ending { ok, cancel, escape };
    void answerDialog(const juce::String& choice, Ending ending)
    {
        // The handler runs inside the seam's runModalDialog. shownChoice and modalWhileShown
        // therefore capture the state while the dialog is up, before the selection below changes
        // the combo.
        seam.dialogAnswers.push_back([this, choice, ending](juce::Component& content) {
            auto& dialog = dynamic_cast<ProgramTuningEditComponent&>(content);
            shownChoice = dialog.getComboBox().getText();
            modalWhileShown = ui::ModalDialogState::getInstance()->isModalDialogOpen();
            auto& combo = dialog.getComboBox();
            // A choice that matches no caption, such as an empty string, leaves the opening
            // selection alone. dontSendNotification keeps the combo's listeners quiet, so only the
            // button click acts on the choice.
            for (int index = 0; index < combo.getNumItems(); ++index)
                if (combo.getItemText(index) == choice)
                    combo.setSelectedItemIndex(index, juce::dontSendNotification);
            // OK and Cancel go through the dialog's own button handler and then return its
            // matching result code. Escape clicks nothing and returns 0, the same value the seam
            // gives an unscripted dialog.
            switch (ending)
            {
                case Ending::ok: dialog.buttonClicked(&dialog.getOkButton()); return ProgramTuningEditComponent::okResult;
                case Ending::cancel: dialog.buttonClicked(&dialog.getCancelButton()); return ProgramTuningEditComponent::cancelResult;
                case Ending::escape: break;
            }
            return 0;
        });
    }

    // The combo's text at the moment the dialog opened, compared with each case's shown column.
    juce::String shownChoice;
    bool modalWhileShown = false;
};
} // namespace

TEST_F(ProgramTuningCommandTest, TheDialogOpensOnTheProgramsScaleSetAndOkStoresTheChoiceAsOneStep)
{
    const struct
    {
        int before;
        const char* shown;
        const char* choice;
        Ending ending;
        int after;
    } cases[] = {
        { 255, "Equal Temp", "UserOctave6", Ending::ok, 139 },
        { 50, "Equal Temp", "QJ003", Ending::ok, 22 },
        { 130, "UserScale3", "QJ002", Ending::ok, 21 },
        { 0, "Equal Temp", "UserScale1", Ending::ok, 128 },
        { 139, "UserOctave6", "Pure Minor", Ending::ok, 2 },
        { 130, "UserScale3", "UserScale1", Ending::cancel, 130 },
        { 130, "UserScale3", "UserScale1", Ending::escape, 130 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.before) + " -> " + c.choice);
        // SetUp runs again for each case, so every case starts from the fixture's starting state
        // rather than the previous case's seam and history.
        SetUp();
        auto& program = library().getProgramData(17);
        program.binary[scaleSetByte] = (juce::uint8) c.before;
        program.information.programmer = "Tuner";
        // The digest is refreshed after the byte is written, so the later md5 inequality reflects
        // only what the command changed.
        program.updateMd5();
        const auto original = program;
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 17 });
        answerDialog(c.choice, c.ending);

        EXPECT_TRUE(isEnabled(CommandIds::editProgramTuning));
        EXPECT_TRUE(invoke(CommandIds::editProgramTuning));
        ASSERT_EQ(seam.asked.size(), 1u);
        EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("ProgramTuningDialogTitle"));
        EXPECT_TRUE(modalWhileShown);
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
        EXPECT_EQ(shownChoice, c.shown);

        const auto& now = library().getProgramData(17);
        EXPECT_EQ(now.binary[scaleSetByte], c.after);
        EXPECT_EQ(now.information.programmer, "Tuner");
        // Every OK case picks a value different from the stored one. Equal bytes therefore mean
        // Cancel or Escape, which must leave no undo step at all.
        if (c.after == c.before)
        {
            EXPECT_EQ(undoSteps(), 0);
            continue;
        }
        EXPECT_NE(now.md5, original.md5) << "the digest follows the binary";
        EXPECT_EQ(undoSteps(), 1);
        // The edit is recorded under the paste-program-data undo name. Undoing it restores the
        // whole binary, not just the one byte.
        EXPECT_EQ(lastUndoStep(), "PasteProgramData");
        ASSERT_TRUE(invoke(CommandIds::editUndo));
        EXPECT_EQ(library().getProgramData(17).binary, original.binary);
    }
}

TEST_F(ProgramTuningCommandTest, OnlyOneSelectedProgramAndNoOtherDialogLetItRun)
{
    // The queued answer would be used only if a dialog opened; the checks below expect none to
    // open.
    answerDialog("QJ001", Ending::ok);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3, 4 });
    EXPECT_FALSE(isEnabled(CommandIds::editProgramTuning));
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({});
    EXPECT_FALSE(isEnabled(CommandIds::editProgramTuning));
    EXPECT_FALSE(invoke(CommandIds::editProgramTuning));

    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3 });
    ui::SelectedTabStatus::getInstance()->setSelectedTab(1, "MICROTUNING");
    EXPECT_TRUE(isEnabled(CommandIds::editProgramTuning)) << "the tab does not matter";
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    EXPECT_FALSE(isEnabled(CommandIds::editProgramTuning));
    // Calling perform directly skips the enabled check. The command still reports that it was
    // handled, but with the modal state set it must ask nothing and add no undo step.
    auto* target = commandManager().getFirstCommandTarget(CommandIds::editProgramTuning);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->perform(juce::ApplicationCommandTarget::InvocationInfo(CommandIds::editProgramTuning)));
    EXPECT_TRUE(seam.asked.empty()) << "no second dialog";
    EXPECT_EQ(undoSteps(), 0);
}
