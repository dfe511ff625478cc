#include "tests/menu/MenuTestSupport.h"

#include "app/CQVWResource.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "menu/ApplicationMenuCommands.h"

#include <set>

using menu_test::MenuTest;
using x52718_menu::ApplicationMenuCommands;

namespace
{
constexpr int cmd = juce::ModifierKeys::commandModifier;
constexpr int cmdShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

struct ExpectedCommand
{
    int id;
    const char* nameKey;
    const char* category;
    int keyCode;
    int modifiers;
};

const ExpectedCommand expectedCommands[] = {
    { 1, "MenuFileNew", "File", 'n', cmd },
    { 2, "MenuFileOpen", "File", 'o', cmd },
    { 3, "MenuFileSave", "File", 's', cmd },
    { 4, "MenuFileSaveAs", "File", 's', cmdShift },
    { 5, "MenuFileLoadProgram", "File", 0, 0 },
    { 6, "MenuFileSaveProgram", "File", 0, 0 },
    { 7, "MenuFileLoadTuning", "File", 0, 0 },
    { 8, "MenuFileSaveTuning", "File", 0, 0 },
    { 9, "MenuFileImportTuningWindow", "File", 0, 0 },
    { 10, "MenuFileImportTuning", "File", 0, 0 },
    { 11, "MenuFileImportTuningMap", "File", 0, 0 },
    { 12, "MenuFileExportTuning", "File", 0, 0 },
    { 13, "MenuFileImportPresetFile", "File", 0, 0 },
    { 14, "MenuFileImportTonewrightFile", "File", 0, 0 },
    { 15, "MenuFileSavePreset", "File", 0, 0 },
    { 16, "MenuFileExit", "File", 'q', cmd },
    { 17, "MenuFileTuningTemplate", "File", 0, 0 },
    { 18, "MenuEditUndo", "Edit", 'z', cmd },
    { 19, "MenuEditRedo", "Edit", 'z', cmdShift },
    { 20, "MenuEditCut", "Edit", 'x', cmd },
    { 21, "MenuEditCopy", "Edit", 'c', cmd },
    { 22, "MenuEditPaste", "Edit", 'v', cmd },
    { 23, "MenuEditClear", "Edit", 0, 0 },
    { 24, "MenuEditProgramTuning", "Edit", 0, 0 },
    { 25, "MenuMidiReceiveLibrary", "MIDI", 'l', cmd },
    { 26, "MenuMidiWriteLibrary", "MIDI", 't', cmd },
    { 27, "MenuMidiReceiveProgram", "MIDI", 0, 0 },
    { 28, "MenuMidiWriteProgram", "MIDI", 0, 0 },
    { 29, "MenuMidiReceiveTuning", "MIDI", 0, 0 },
    { 30, "MenuMidiWriteTuning", "MIDI", 0, 0 },
    { 31, "MenuMidiTransCurrentTuning", "MIDI", 0, 0 },
    { 32, "MenuOptionPreferences", "Option", ',', cmd },
    { 33, "MenuOptionOpenPresetWindow", "Option", 'p', cmd },
    { 34, "MenuOptionAbout", "Option", 0, 0 },
    { 35, "MenuOptionDeletePresetFile", "Option", 0, 0 },
    { 36, nullptr, "Option", 0, 0 },
};

// The commands this build performs; the others stay registered but disabled.
const std::set<int> commandsWithPerformPath { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                              24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36 };

using menu_test::libraryProgram;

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
    ASSERT_EQ(manager.getNumCommands(), 36);

    for (const auto& expected : expectedCommands)
    {
        SCOPED_TRACE(expected.id);
        const auto* info = manager.getCommandForID(expected.id);
        ASSERT_NE(info, nullptr);

        const auto name = expected.nameKey == nullptr ? juce::String("Open Debug Window")
                                                      : CQVWResource::getString(expected.nameKey);
        EXPECT_TRUE(name.isNotEmpty());
        EXPECT_EQ(info->shortName, name);
        EXPECT_EQ(info->categoryName, juce::String(expected.category));
        EXPECT_TRUE(info->description.isEmpty());

        const auto keys = manager.getKeyMappings()->getKeyPressesAssignedToCommand(expected.id);
        if (expected.keyCode == 0)
        {
            EXPECT_TRUE(keys.isEmpty());
            continue;
        }
        ASSERT_EQ(keys.size(), 1);
        EXPECT_EQ(keys[0], juce::KeyPress(expected.keyCode, juce::ModifierKeys(expected.modifiers), 0));
        // On Linux the command modifier is Ctrl.
        EXPECT_TRUE(keys[0].getModifiers().isCtrlDown());
        EXPECT_EQ(manager.getKeyMappings()->findCommandForKeyPress(keys[0]), expected.id);
    }
}

TEST_F(MenuTest, EnablingRulesFollowSelectionTabHistoryAndModalState)
{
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
        std::set<int> disabledByRule; // empty set with modal means every command
    };

    const Case cases[] = {
        { "start-up: one program, program tab", { 0 }, 0, History::empty, false, { 18, 19 } },
        { "nothing selected", {}, 0, History::empty, false, { 5, 6, 18, 19, 20, 21, 22, 23, 24, 27, 28 } },
        { "two selected", { 3, 7 }, 0, History::empty, false, { 5, 6, 18, 19, 20, 21, 22, 24 } },
        { "one selected, tuning tab", { 3 }, 1, History::empty, false, { 18, 19, 20, 21, 22, 23 } },
        { "two selected, tuning tab", { 3, 7 }, 1, History::empty, false, { 5, 6, 18, 19, 20, 21, 22, 23, 24 } },
        { "after an edit", { 0 }, 0, History::canUndo, false, { 19 } },
        { "after an undo", { 0 }, 0, History::canRedo, false, { 18 } },
        { "modal dialog open", { 0 }, 0, History::canUndo, true, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        resetState();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms(c.selection);
        ui::SelectedTabStatus::getInstance()->setSelectedTab(c.tab, c.tab == 0 ? "PROGRAM" : "TUNING");
        if (c.history != History::empty)
            renameProgram(5, "Rule");
        if (c.history == History::canRedo)
            application::ApplicationUndoManager::getInstance()->undo();
        ui::ModalDialogState::getInstance()->setModalDialogOpen(c.modal);

        for (int id = 1; id <= 36; ++id)
        {
            SCOPED_TRACE(id);
            const bool ruleAllows = ! c.modal && c.disabledByRule.count(id) == 0;
            EXPECT_EQ(ApplicationMenuCommands::isEnabledByRule(id), ruleAllows);
            EXPECT_EQ(isEnabled(id), ruleAllows && commandsWithPerformPath.count(id) == 1);
        }
    }
}

TEST_F(MenuTest, UndoAndRedoThroughTheCommandManagerChangeTheLibrary)
{
    const auto original = libraryProgram(4);
    EXPECT_FALSE(invoke(18)) << "nothing to undo";
    EXPECT_FALSE(invoke(19)) << "nothing to redo";

    renameProgram(4, "Undone");
    const auto renamed = libraryProgram(4);
    ASSERT_NE(renamed.md5, original.md5);

    EXPECT_TRUE(invoke(18));
    EXPECT_EQ(libraryProgram(4).md5, original.md5);
    EXPECT_FALSE(isEnabled(18));
    EXPECT_TRUE(isEnabled(19));

    EXPECT_TRUE(invoke(19));
    EXPECT_EQ(libraryProgram(4).md5, renamed.md5);

    // The default keys reach the same commands.
    auto* mappings = commandManager().getKeyMappings();
    EXPECT_EQ(mappings->findCommandForKeyPress(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0)), 18);
    EXPECT_EQ(mappings->findCommandForKeyPress(
                  juce::KeyPress('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)),
              19);
}

TEST_F(MenuTest, NoCommandRunsWhileAModalDialogIsOpen)
{
    renameProgram(6, "Guarded");
    const auto renamed = libraryProgram(6);
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);

    for (int id = 1; id <= 36; ++id)
        EXPECT_FALSE(isEnabled(id)) << id;

    // Refused by the command manager...
    EXPECT_FALSE(invoke(18));
    EXPECT_EQ(libraryProgram(6).md5, renamed.md5);

    // ...and a perform that still reaches the target is swallowed without effect.
    auto* target = commandManager().getFirstCommandTarget(18);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->perform(juce::ApplicationCommandTarget::InvocationInfo(18)));
    EXPECT_EQ(libraryProgram(6).md5, renamed.md5);
    EXPECT_TRUE(application::ApplicationUndoManager::getInstance()->canUndo());

    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
    EXPECT_TRUE(invoke(18));
    EXPECT_NE(libraryProgram(6).md5, renamed.md5);
}

TEST_F(MenuTest, CommandsWithoutTheirBehaviourReportDisabledAndDoNothing)
{
    auto* target = commandManager().getFirstCommandTarget(1);
    ASSERT_NE(target, nullptr);
    for (int id = 1; id <= 36; ++id)
    {
        if (commandsWithPerformPath.count(id) != 0)
            continue;
        SCOPED_TRACE(id);
        EXPECT_FALSE(isEnabled(id));
        EXPECT_FALSE(invoke(id));
        EXPECT_FALSE(target->perform(juce::ApplicationCommandTarget::InvocationInfo(id)));
    }
    EXPECT_FALSE(target->perform(juce::ApplicationCommandTarget::InvocationInfo(37)));
}
