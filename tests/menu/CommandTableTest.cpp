/*
 * Checks the application's command table against the fixed expectedCommands list. The first test
 * checks that the command manager registers 36 commands in ascending id order, each with its short
 * name, category, empty description and at most one default key. The second checks that each
 * command's enabled state follows the selected programs, the selected tab, the undo history and
 * the modal-dialog flag. The last three check that Undo and Redo reach the library through the
 * command manager and their keys, that nothing runs while a modal dialog is open, and that ids
 * outside the table are not performed. The first, second and fourth tests all read the same table.
 */
#include "tests/menu/MenuTestSupport.h"

#include "data/CQVWResource.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "menu/ApplicationMenuCommands.h"

#include <iterator>
#include <set>

using menu_test::MenuTest;
using x52718_menu::ApplicationMenuCommands;

namespace
{
// Modifier flags as the table stores them: the command modifier alone, or with shift. The first
// test turns them into juce::ModifierKeys and compares the result with the assigned KeyPress.
constexpr int cmd = juce::ModifierKeys::commandModifier;
constexpr int cmdShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

// One expected command. A null nameKey stands for the literal name "Open Debug Window". A keyCode
// of 0 means the command has no default key, and modifiers are then not looked at.
struct ExpectedCommand
{
    CommandIds::Id id;
    const char* nameKey;
    const char* category;
    int keyCode;
    int modifiers;
};

// In id order: the ids run from 1 to 36.
const ExpectedCommand expectedCommands[] = {
    { CommandIds::fileNew, "MenuFileNew", "File", 'n', cmd },
    { CommandIds::fileOpen, "MenuFileOpen", "File", 'o', cmd },
    { CommandIds::fileSave, "MenuFileSave", "File", 's', cmd },
    { CommandIds::fileSaveAs, "MenuFileSaveAs", "File", 's', cmdShift },
    { CommandIds::fileLoadProgram, "MenuFileLoadProgram", "File", 0, 0 },
    { CommandIds::fileSaveProgram, "MenuFileSaveProgram", "File", 0, 0 },
    { CommandIds::fileLoadTuning, "MenuFileLoadTuning", "File", 0, 0 },
    { CommandIds::fileSaveTuning, "MenuFileSaveTuning", "File", 0, 0 },
    { CommandIds::fileImportTuningWindow, "MenuFileImportTuningWindow", "File", 0, 0 },
    { CommandIds::fileImportTuning, "MenuFileImportTuning", "File", 0, 0 },
    { CommandIds::fileImportTuningMap, "MenuFileImportTuningMap", "File", 0, 0 },
    { CommandIds::fileExportTuning, "MenuFileExportTuning", "File", 0, 0 },
    { CommandIds::fileImportPresetFile, "MenuFileImportPresetFile", "File", 0, 0 },
    { CommandIds::fileImportTonewrightFile, "MenuFileImportTonewrightFile", "File", 0, 0 },
    { CommandIds::fileSavePreset, "MenuFileSavePreset", "File", 0, 0 },
    { CommandIds::fileExit, "MenuFileExit", "File", 'q', cmd },
    { CommandIds::fileTuningTemplate, "MenuFileTuningTemplate", "File", 0, 0 },
    { CommandIds::editUndo, "MenuEditUndo", "Edit", 'z', cmd },
    { CommandIds::editRedo, "MenuEditRedo", "Edit", 'z', cmdShift },
    { CommandIds::editCut, "MenuEditCut", "Edit", 'x', cmd },
    { CommandIds::editCopy, "MenuEditCopy", "Edit", 'c', cmd },
    { CommandIds::editPaste, "MenuEditPaste", "Edit", 'v', cmd },
    { CommandIds::editClear, "MenuEditClear", "Edit", 0, 0 },
    { CommandIds::editProgramTuning, "MenuEditProgramTuning", "Edit", 0, 0 },
    { CommandIds::midiReceiveLibrary, "MenuMidiReceiveLibrary", "MIDI", 'l', cmd },
    { CommandIds::midiWriteLibrary, "MenuMidiWriteLibrary", "MIDI", 't', cmd },
    { CommandIds::midiReceiveProgram, "MenuMidiReceiveProgram", "MIDI", 0, 0 },
    { CommandIds::midiWriteProgram, "MenuMidiWriteProgram", "MIDI", 0, 0 },
    { CommandIds::midiReceiveTuning, "MenuMidiReceiveTuning", "MIDI", 0, 0 },
    { CommandIds::midiWriteTuning, "MenuMidiWriteTuning", "MIDI", 0, 0 },
    { CommandIds::midiTransCurrentTuning, "MenuMidiTransCurrentTuning", "MIDI", 0, 0 },
    { CommandIds::optionPreferences, "MenuOptionPreferences", "Option", ',', cmd },
    { CommandIds::optionOpenPresetWindow, "MenuOptionOpenPresetWindow", "Option", 'p', cmd },
    { CommandIds::optionAbout, "MenuOptionAbout", "Option", 0, 0 },
    { CommandIds::optionDeletePresetFile, "MenuOptionDeletePresetFile", "Option", 0, 0 },
    { CommandIds::optionOpenDebugWindow, nullptr, "Option", 0, 0 },
};

using menu_test::libraryProgram;

// Opens its own transaction before performing the rename, so the undo manager gains exactly one
// step. This gives the enabling test something to undo and, after an undo, something to redo.
void renameProgram(int number, const std::string& name)
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x52718_action::SetProgramNameAction(number, libraryProgram(number), name));
}
} // namespace

TEST_F(MenuTest, EveryCommandHasItsNameCategoryAndDefaultKey)
{
    auto& manager = commandManager();
    // Adding a command means adding a row to expectedCommands in id order; the count must match
    // both the rows and the highest id.
    ASSERT_EQ(manager.getNumCommands(), 36);

    juce::Array<juce::CommandID> registered;
    // getAllCommands gives the target's registration order, which the loop below compares with the
    // table row by row.
    x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget().getAllCommands(registered);
    ASSERT_EQ(registered.size(), (int) std::size(expectedCommands));

    for (size_t index = 0; index < std::size(expectedCommands); ++index)
    {
        const auto& expected = expectedCommands[index];
        SCOPED_TRACE(expected.id);
        // Rows run in id order from 1, so row 0 must hold id 1 and row 35 must hold id 36. A gap
        // or a reordering in the id enum fails here.
        EXPECT_EQ(expected.id, (int) index + 1);
        EXPECT_EQ(registered[(int) index], expected.id) << "registered in ascending order";
        const auto* info = manager.getCommandForID(expected.id);
        ASSERT_NE(info, nullptr);

        // The debug-window command has no resource key, so its name is compared with a fixed
        // string instead of a looked-up one.
        const auto name = expected.nameKey == nullptr ? juce::String("Open Debug Window")
                                                      : CQVWResource::getString(expected.nameKey);
        EXPECT_TRUE(name.isNotEmpty());
        EXPECT_EQ(info->shortName, name);
        EXPECT_EQ(info->categoryName, juce::String(expected.category));
        // Commands carry no description, only a short name and a category.
        EXPECT_TRUE(info->description.isEmpty());

        const auto keys = manager.getKeyMappings()->getKeyPressesAssignedToCommand(expected.id);
        // A command without a default key must have no key press assigned at all, and the key
        // checks below are skipped for it.
        if (expected.keyCode == 0)
        {
            EXPECT_TRUE(keys.isEmpty());
            continue;
        }
        // Exactly one key per command: editRedo, for example, must map only to 'z' with command
        // and shift.
        ASSERT_EQ(keys.size(), 1);
        EXPECT_EQ(keys[0], juce::KeyPress(expected.keyCode, juce::ModifierKeys(expected.modifiers), 0));
        // On Linux the command modifier is Ctrl.
        EXPECT_TRUE(keys[0].getModifiers().isCtrlDown());
        // The reverse lookup must give back the same id. Two rows sharing a key and modifiers
        // would fail here; fileSave and fileSaveAs differ only by shift.
        EXPECT_EQ(manager.getKeyMappings()->findCommandForKeyPress(keys[0]), expected.id);
    }
}

TEST_F(MenuTest, EnablingRulesFollowSelectionTabHistoryAndModalState)
{
    // empty has no steps; canUndo has one step done; canRedo has that step undone, leaving only a
    // redo.
    enum class History
    {
        empty,
        canUndo,
        canRedo
    };

    struct Case
    {
        const char* label;
        std::vector<unsigned int> selection;
        int tab;
        History history;
        bool modal;
        std::set<CommandIds::Id> disabledByRule; // empty set with modal means every command
    };

    using namespace CommandIds;
    // Each case lists the commands its rule disables, and every other command must be enabled.
    // Compare "two selected", which leaves editClear enabled on the program tab, with "two
    // selected, tuning tab", which disables it.
    const Case cases[] = {
        { "start-up: one program, program tab", { 0 }, 0, History::empty, false, { editUndo, editRedo } },
        { "nothing selected", {}, 0, History::empty, false,
          { fileLoadProgram, fileSaveProgram, editUndo, editRedo, editCut, editCopy, editPaste, editClear,
            editProgramTuning, midiReceiveProgram, midiWriteProgram } },
        { "two selected", { 3, 7 }, 0, History::empty, false,
          { fileLoadProgram, fileSaveProgram, editUndo, editRedo, editCut, editCopy, editPaste, editProgramTuning } },
        { "one selected, tuning tab", { 3 }, 1, History::empty, false,
          { editUndo, editRedo, editCut, editCopy, editPaste, editClear } },
        { "two selected, tuning tab", { 3, 7 }, 1, History::empty, false,
          { fileLoadProgram, fileSaveProgram, editUndo, editRedo, editCut, editCopy, editPaste, editClear,
            editProgramTuning } },
        { "after an edit", { 0 }, 0, History::canUndo, false, { editRedo } },
        { "after an undo", { 0 }, 0, History::canRedo, false, { editUndo } },
        { "modal dialog open", { 0 }, 0, History::canUndo, true, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // State is reset for every case, so the selection, the history and the modal flag of one
        // case cannot leak into the next.
        menu_test::resetApplicationState();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms(c.selection);
        // Tab 0 is passed with the name "PROGRAM", and any other tab with "TUNING".
        ui::SelectedTabStatus::getInstance()->setSelectedTab(c.tab, c.tab == 0 ? "PROGRAM" : "TUNING");
        if (c.history != History::empty)
            renameProgram(5, "Rule");
        // canRedo is reached by renaming and then undoing, so Undo has nothing left and Redo has
        // one step.
        if (c.history == History::canRedo)
            application::ApplicationUndoManager::getInstance()->undo();
        ui::ModalDialogState::getInstance()->setModalDialogOpen(c.modal);

        for (const auto& command : expectedCommands)
        {
            SCOPED_TRACE(command.id);
            // With a modal dialog open, every command is expected to be disabled whatever the set
            // holds, which is why the modal case lists none.
            const bool ruleAllows = ! c.modal && c.disabledByRule.count(command.id) == 0;
            EXPECT_EQ(ApplicationMenuCommands::isEnabledByRule(command.id), ruleAllows);
            // The static rule and the command manager's view must agree for every command in every
            // case.
            EXPECT_EQ(isEnabled(command.id), ruleAllows);
        }
    }
}

TEST_F(MenuTest, UndoAndRedoThroughTheCommandManagerChangeTheLibrary)
{
    const auto original = libraryProgram(4);
    // With an empty history, both invocations answer false.
    EXPECT_FALSE(invoke(CommandIds::editUndo)) << "nothing to undo";
    EXPECT_FALSE(invoke(CommandIds::editRedo)) << "nothing to redo";

    renameProgram(4, "Undone");
    const auto renamed = libraryProgram(4);
    // The md5 digest stands for the program's content; the rename must change it, or the undo
    // checks below would prove nothing.
    ASSERT_NE(renamed.md5, original.md5);

    EXPECT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(libraryProgram(4).md5, original.md5);
    // After undoing the only step, Undo is off and Redo is on.
    EXPECT_FALSE(isEnabled(CommandIds::editUndo));
    EXPECT_TRUE(isEnabled(CommandIds::editRedo));

    EXPECT_TRUE(invoke(CommandIds::editRedo));
    EXPECT_EQ(libraryProgram(4).md5, renamed.md5);

    // The default keys reach the same commands.
    auto* mappings = commandManager().getKeyMappings();
    // The literal Ctrl modifier is used rather than commandModifier, so the lookup checks the keys
    // as actually pressed.
    EXPECT_EQ(mappings->findCommandForKeyPress(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0)),
              CommandIds::editUndo);
    EXPECT_EQ(mappings->findCommandForKeyPress(
                  juce::KeyPress('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)),
              CommandIds::editRedo);
}

TEST_F(MenuTest, NoCommandRunsWhileAModalDialogIsOpen)
{
    // The rename leaves one undo step that an unguarded Undo would consume.
    renameProgram(6, "Guarded");
    const auto renamed = libraryProgram(6);
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);

    for (const auto& command : expectedCommands)
        EXPECT_FALSE(isEnabled(command.id)) << command.id;

    // Refused by the command manager...
    EXPECT_FALSE(invoke(CommandIds::editUndo));
    EXPECT_EQ(libraryProgram(6).md5, renamed.md5);

    // ...and a perform that still reaches the target is swallowed without effect.
    auto* target = commandManager().getFirstCommandTarget(CommandIds::editUndo);
    ASSERT_NE(target, nullptr);
    // Calling perform on the target skips the command manager's enabled check. It answers true yet
    // leaves the digest and the undo step untouched, so the target itself refuses to act while a
    // dialog is open.
    EXPECT_TRUE(target->perform(juce::ApplicationCommandTarget::InvocationInfo(CommandIds::editUndo)));
    EXPECT_EQ(libraryProgram(6).md5, renamed.md5);
    EXPECT_TRUE(application::ApplicationUndoManager::getInstance()->canUndo());

    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
    // Once the dialog closes, the same step is undone and the program's digest changes back.
    EXPECT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_NE(libraryProgram(6).md5, renamed.md5);
}

TEST_F(MenuTest, IdsOutsideTheTableAreNotPerformed)
{
    auto* target = commandManager().getFirstCommandTarget(CommandIds::fileNew);
    ASSERT_NE(target, nullptr);
    // -1 and 0 lie below the first id, 1, and last + 1 lies above the table; perform answers false
    // for each of them.
    for (const juce::CommandID id : { -1, 0, CommandIds::last + 1 })
        EXPECT_FALSE(target->perform(juce::ApplicationCommandTarget::InvocationInfo(id))) << id;
}
