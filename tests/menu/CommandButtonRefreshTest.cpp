/*
 * Checks that buttons bound to commands and the command manager's listeners are updated when the
 * state behind the commands changes, without waiting for a focus change. The states are the modal
 * dialog state, the undo history, the program selection and the MIDI busy flag. It also checks
 * that runModalContent and chooseFileToOpenModally set the modal state while the seam's dialog or
 * chooser is up and put back what they found. RecordingSeam stands in for the real dialogs and
 * records the state each one saw. Each change is followed by eventually, since the updates arrive
 * through the message loop.
 */
#include "tests/menu/MenuTestSupport.h"

#include "base/ModalDialogState.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "menu/ModalDialogRunner.h"
#include "menu/ScopedBusyState.h"
#include "midi/MidiCommunicationManager.h"
#include "ui/dialogs/DialogSeam.h"

namespace
{
// Runs the message loop until the condition holds or a second has passed.
bool eventually(const std::function<bool()>& condition)
{
    // Waits up to 1000 ms, running the message loop in 5 ms slices between checks.
    const auto deadline = juce::Time::getMillisecondCounter() + 1000;
    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    // The condition is checked once more, so one that came true just at the deadline still passes.
    return condition();
}

// Counts the command manager's "ask every command again" notices.
struct StatusNotices : juce::ApplicationCommandManagerListener
{
    void applicationCommandInvoked(const juce::ApplicationCommandTarget::InvocationInfo&) override {}
    void applicationCommandListChanged() override { ++count; }
    int count = 0;
};

// Records the modal state each dialog and chooser saw while it was up.
struct RecordingSeam : ui::DialogSeam
{
    int runModalDialog(const juce::String&, juce::Component&) override
    {
        seen.push_back(ui::ModalDialogState::getInstance()->isModalDialogOpen());
        // Returns 7 so callers can check that the dialog's result is passed through.
        return 7;
    }
    juce::File chooseFileToOpen(const juce::String&, const juce::String& patterns) override
    {
        seen.push_back(ui::ModalDialogState::getInstance()->isModalDialogOpen());
        lastPatterns = patterns;
        return answer;
    }
    std::vector<bool> seen;
    juce::String lastPatterns;
    juce::File answer;
};

using CommandButtonRefreshTest = menu_test::MenuTest;
} // namespace

TEST_F(CommandButtonRefreshTest, BoundButtonsFollowTheModalStateAndHistoryWithoutAFocusChange)
{
    // "Receive ALL" needs only no modal dialog; Undo needs something to undo as well.
    juce::TextButton receiveAll, undo;
    receiveAll.setCommandToTrigger(&commandManager(), CommandIds::midiReceiveLibrary, false);
    undo.setCommandToTrigger(&commandManager(), CommandIds::editUndo, false);
    // At the start there is no modal dialog and the undo history is empty.
    ASSERT_TRUE(receiveAll.isEnabled());
    ASSERT_FALSE(undo.isEnabled());

    auto* modalState = ui::ModalDialogState::getInstance();
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool receiveAllEnabled;
        bool undoEnabled;
    };
    const Step steps[] = {
        { "program renamed",
          [&] {
              // Renaming program 12 through an undoable action puts something in the history, so
              // Undo becomes enabled.
              auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(12);
              undoManager->beginNewTransaction("PasteProgramName");
              undoManager->perform(new x52718_action::SetProgramNameAction(12, program, "Renamed"));
          },
          true, true },
        { "modal dialog opened", [&] { modalState->setModalDialogOpen(true); }, false, false },
        { "modal dialog closed", [&] { modalState->setModalDialogOpen(false); }, true, true },
        { "history cleared", [&] { undoManager->clearUndoHistory(); }, true, false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(eventually([&] {
            return receiveAll.isEnabled() == step.receiveAllEnabled && undo.isEnabled() == step.undoEnabled;
        }));
    }
}

TEST_F(CommandButtonRefreshTest, SelectionAndBusyChangesMakeTheCommandsBeAskedAgain)
{
    StatusNotices notices;
    commandManager().addListener(&notices);
    // Waits up to a second for any notice, then resets the count so the next change is counted on
    // its own.
    const auto announced = [&] {
        const bool seen = eventually([&] { return notices.count > 0; });
        notices.count = 0;
        return seen;
    };
    announced(); // whatever the fixture's reset announced

    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 4, 9 });
    EXPECT_TRUE(announced()) << "selection";

    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    {
        // The busy flag is set while the guard lives and cleared when it ends; both changes must
        // be announced.
        x52718_menu::ScopedBusyState busy;
        EXPECT_TRUE(communication->busy);
        EXPECT_TRUE(announced()) << "busy";
    }
    EXPECT_FALSE(communication->busy);
    EXPECT_TRUE(announced()) << "no longer busy";
    commandManager().removeListener(&notices);
}

TEST_F(CommandButtonRefreshTest, ModalRunnersSetTheStateAroundTheDialogAndPutBackWhatTheyFound)
{
    RecordingSeam seam;
    const ui::DialogSeam::ScopedReplacement replacement(seam);
    auto* modalState = ui::ModalDialogState::getInstance();
    seam.answer = juce::File("/tmp/chosen.scl");

    juce::Component content;
    // The seam's 7 comes back through runModalContent, and the state is cleared again afterwards.
    EXPECT_EQ(x52718_menu::runModalContent("Title", content), 7);
    EXPECT_FALSE(modalState->isModalDialogOpen());

    EXPECT_EQ(x52718_menu::chooseFileToOpenModally("Open", "*.scl;*.kbm"), seam.answer);
    EXPECT_EQ(seam.lastPatterns, "*.scl;*.kbm");
    EXPECT_FALSE(modalState->isModalDialogOpen());

    // A chooser opened from inside a dialog leaves the dialog's state set.
    {
        // The state is set before the chooser runs, so the chooser must put back "open" and not
        // clear it.
        const ui::ModalDialogState::ScopedOpen dialog;
        x52718_menu::chooseFileToOpenModally("Open", "*.scl");
        EXPECT_TRUE(modalState->isModalDialogOpen());
    }
    EXPECT_FALSE(modalState->isModalDialogOpen());
    // All three seam calls (the dialog and both choosers) saw the modal state set.
    EXPECT_EQ(seam.seen, (std::vector<bool> { true, true, true }));
}
