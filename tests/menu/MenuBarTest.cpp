/*
 * Checks the application menu manager as a menu bar model. It covers its four category names, each
 * menu's items under the developer and debug modes, and each item's text, command manager and
 * enabled state. It also covers which notices refresh the bar, that every registered command is
 * reachable, and the menus' Alt letters. Menus are read back through PopupMenu's item iterator
 * into id lists with separators as 0, so a whole menu compares in one expectation. ScopedModes
 * sets the modes on the shared debug model and clears them on scope exit; MenuTest resets the
 * other shared state around each test.
 */
#include "tests/menu/MenuTestSupport.h"

#include "data/CQVWResource.h"
#include "app/DebugModeModel.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "tests/support/TestSupport.h"

#include <algorithm>

using menu_test::MenuTest;

namespace
{
constexpr int separator = 0;

// The item ids of a menu, separators as 0, and whether every command item is enabled.
struct MenuContents
{
    std::vector<int> ids;
    std::vector<bool> enabled;
};

// Every item goes into ids, but only command items into enabled. Edit's six commands, for example,
// give six flags around one separator.
MenuContents contentsOf(const juce::PopupMenu& menu)
{
    MenuContents contents;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        contents.ids.push_back(item.isSeparator ? separator : item.itemID);
        if (! item.isSeparator)
            contents.enabled.push_back(item.isEnabled);
    }
    return contents;
}

// Built fresh on each call, so the ids reflect the modes and state at that moment.
std::vector<int> itemsOf(int menuIndex)
{
    return contentsOf(x52718_menu::ApplicationMenuManager::getInstance()->getMenuForIndex(menuIndex, {})).ids;
}

// Switches both modes off on destruction, so a failing test cannot leave them on for the next.
struct ScopedModes
{
    ScopedModes(bool developer, bool debug) { set(developer, debug); }
    ~ScopedModes() { set(false, false); }

    static void set(bool developer, bool debug)
    {
        auto* modes = x52718_application::DebugModeModel::getInstance();
        modes->developerMode = developer;
        modes->debugMode = debug;
    }
};

// Counts menuBarItemsChanged calls; invoked commands are ignored.
struct RefreshCounter : juce::MenuBarModel::Listener
{
    void menuBarItemsChanged(juce::MenuBarModel*) override { ++count; }
    void menuCommandInvoked(juce::MenuBarModel*, const juce::ApplicationCommandTarget::InvocationInfo&) override {}
    int count = 0;
};

// Lets pending asynchronous notices arrive.
void settle()
{
    svtn_test::deliverPendingMessages();
}
} // namespace

TEST_F(MenuTest, MenuBarNamesAreTheFourCategoryTexts)
{
    // Taken from the resource strings in bar order (File, Edit, MIDI, Option), and none may be
    // empty.
    const juce::StringArray expected { CQVWResource::getString("MenuCategoryFile"),
                                       CQVWResource::getString("MenuCategoryEdit"),
                                       CQVWResource::getString("MenuCategoryMidi"),
                                       CQVWResource::getString("MenuCategoryOption") };
    EXPECT_EQ(x52718_menu::ApplicationMenuManager::getInstance()->getMenuBarNames(), expected);
    for (const auto& name : expected)
        EXPECT_TRUE(name.isNotEmpty());
}

TEST_F(MenuTest, MenusListTheirItemsAndTheHiddenModesAddTheirs)
{
    const std::vector<int> file {
        CommandIds::fileNew, CommandIds::fileOpen, CommandIds::fileSave, CommandIds::fileSaveAs,
        separator, CommandIds::fileLoadProgram, CommandIds::fileSaveProgram,
        separator, CommandIds::fileLoadTuning, CommandIds::fileSaveTuning,
        separator, CommandIds::fileImportTuningWindow, CommandIds::fileExportTuning,
        separator, CommandIds::fileImportPresetFile,
    };
    const std::vector<int> edit {
        CommandIds::editUndo, CommandIds::editRedo,
        separator, CommandIds::editCut, CommandIds::editCopy, CommandIds::editPaste, CommandIds::editClear,
    };
    const std::vector<int> midi {
        CommandIds::midiReceiveLibrary, CommandIds::midiWriteLibrary,
        separator, CommandIds::midiReceiveProgram, CommandIds::midiWriteProgram,
    };
    const std::vector<int> option {
        CommandIds::optionOpenPresetWindow,
        separator, CommandIds::optionPreferences,
        separator, CommandIds::optionAbout,
        separator, CommandIds::optionDeletePresetFile,
    };

    struct Case
    {
        bool developer;
        bool debug;
    };
    // All four combinations of the two modes. Developer mode adds Save Preset before Exit in File,
    // and debug mode adds the debug window at the end of Option. Edit and MIDI never change.
    for (const auto c : { Case { false, false }, Case { true, false }, Case { false, true }, Case { true, true } })
    {
        SCOPED_TRACE(juce::String("developer ") + (c.developer ? "on" : "off") + ", debug " + (c.debug ? "on" : "off"));
        ScopedModes modes(c.developer, c.debug);

        auto expectedFile = file;
        if (c.developer)
            expectedFile.insert(expectedFile.end(), { separator, CommandIds::fileSavePreset });
        // Exit closes the File menu in every mode.
        expectedFile.insert(expectedFile.end(), { separator, CommandIds::fileExit });
        auto expectedOption = option;
        if (c.debug)
            expectedOption.insert(expectedOption.end(), { separator, CommandIds::optionOpenDebugWindow });

        EXPECT_EQ(itemsOf(0), expectedFile);
        EXPECT_EQ(itemsOf(1), edit);
        EXPECT_EQ(itemsOf(2), midi);
        EXPECT_EQ(itemsOf(3), expectedOption);
        // Indexes above 3 and below 0 both give empty menus.
        EXPECT_TRUE(itemsOf(4).empty());
        EXPECT_TRUE(itemsOf(-1).empty());
    }
}

TEST_F(MenuTest, MenuItemsShowTheCommandNameKeyAndCurrentState)
{
    auto* manager = x52718_menu::ApplicationMenuManager::getInstance();
    juce::PopupMenu::Item exitItem;
    const auto fileMenu = manager->getMenuForIndex(0, {}); // the iterator keeps only a reference
    // Runs to the end, so exitItem holds the last item of File.
    for (juce::PopupMenu::MenuItemIterator it(fileMenu); it.next();)
        exitItem = it.getItem();
    EXPECT_EQ(exitItem.itemID, CommandIds::fileExit);
    EXPECT_EQ(exitItem.text, CQVWResource::getString("MenuFileExit"));
    EXPECT_EQ(exitItem.commandManager, &manager->commandManager);
    EXPECT_TRUE(exitItem.isEnabled);

    const auto editMenu = manager->getMenuForIndex(1, {});
    juce::PopupMenu::MenuItemIterator it(editMenu);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.getItem().itemID, CommandIds::editUndo);
    EXPECT_EQ(it.getItem().text, CQVWResource::getString("MenuEditUndo"));
    EXPECT_EQ(it.getItem().commandManager, &manager->commandManager);
    EXPECT_FALSE(it.getItem().isEnabled) << "empty history";

    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(2);
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x52718_action::SetProgramNameAction(2, program, "Menu"));
    // Six flags for Edit's six commands. Undo is on after the rename, and Redo is off since
    // nothing was undone. The four clipboard commands are on, with program 0 selected after the
    // reset.
    EXPECT_EQ(contentsOf(manager->getMenuForIndex(1, {})).enabled,
              (std::vector<bool> { true, false, true, true, true, true }))
        << "Undo available; Cut, Copy, Paste and Clear on the one selected program";

    // With a modal dialog open, every command item of all four menus is disabled; TearDown closes
    // it again.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    for (int index = 0; index < 4; ++index)
        for (bool enabled : contentsOf(manager->getMenuForIndex(index, {})).enabled)
            EXPECT_FALSE(enabled) << "menu " << index;
}

TEST_F(MenuTest, SelectionModalStateAndUndoHistoryRefreshTheMenusOtherNoticesDoNot)
{
    auto* manager = x52718_menu::ApplicationMenuManager::getInstance();
    RefreshCounter counter;
    manager->addListener(&counter);
    settle();

    // Resets the counter, applies the change, delivers pending messages, and reports whether at
    // least one refresh arrived.
    const auto refreshedBy = [&](const std::function<void()>& change) {
        counter.count = 0;
        change();
        settle();
        return counter.count > 0;
    };

    EXPECT_TRUE(refreshedBy([] { ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 1, 2 }); }));
    EXPECT_TRUE(refreshedBy([] { ui::ModalDialogState::getInstance()->setModalDialogOpen(true); }));
    EXPECT_TRUE(refreshedBy([] { ui::ModalDialogState::getInstance()->setModalDialogOpen(false); }));
    EXPECT_TRUE(refreshedBy([] {
        auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(9);
        auto* undoManager = application::ApplicationUndoManager::getInstance();
        undoManager->beginNewTransaction("PasteProgramName");
        undoManager->perform(new x52718_action::SetProgramNameAction(9, program, "Refresh"));
    }));
    // Undoing that edit refreshes the menus as well.
    EXPECT_TRUE(refreshedBy([] { application::ApplicationUndoManager::getInstance()->undo(); }));

    // A broadcaster the manager does not listen to; passing it to the callback must not refresh.
    juce::ChangeBroadcaster other;
    EXPECT_FALSE(refreshedBy([&] { manager->changeListenerCallback(&other); }));

    manager->removeListener(&counter);
}

// Every command of the table is reached by the user: from a menu item (in the hidden modes for
// their own items), or, for the commands that have none, from the button or the key named here.
// The rest are registered for callers only, with no menu item, key or button.
TEST_F(MenuTest, EveryCommandIsInAMenuOrReachedWhereItsTableRowSays)
{
    // menu means exactly one item across all menus. The other places mean none, and callersOnly
    // also means no default key.
    enum class Place
    {
        menu,
        tuningEditorButton,
        callersOnly
    };
    struct Row
    {
        CommandIds::Id id;
        Place place;
    };
    const std::vector<Row> notInAMenu {
        { CommandIds::fileImportTuning, Place::callersOnly },
        { CommandIds::fileImportTuningMap, Place::callersOnly },
        { CommandIds::fileImportTonewrightFile, Place::callersOnly },
        { CommandIds::fileTuningTemplate, Place::tuningEditorButton },
        { CommandIds::editProgramTuning, Place::callersOnly },
        { CommandIds::midiReceiveTuning, Place::tuningEditorButton },
        { CommandIds::midiWriteTuning, Place::tuningEditorButton },
        { CommandIds::midiTransCurrentTuning, Place::callersOnly },
    };

    // Both modes on, so the menus hold every item they can, the mode-only ones included.
    ScopedModes modes(true, true);
    std::vector<int> inMenus;
    for (int index = 0; index < 4; ++index)
        for (int id : itemsOf(index))
            if (id != separator)
                inMenus.push_back(id);

    // Every id from first to last is checked; ids missing from notInAMenu are expected in a menu.
    for (int id = CommandIds::first; id <= CommandIds::last; ++id)
    {
        SCOPED_TRACE(commandManager().getNameOfCommand(id));
        const auto row = std::find_if(notInAMenu.begin(), notInAMenu.end(), [id](const Row& r) { return r.id == id; });
        const auto place = row == notInAMenu.end() ? Place::menu : row->place;
        // Counting rather than finding also catches a command placed in two menus.
        const auto menuItems = std::count(inMenus.begin(), inMenus.end(), id);
        EXPECT_EQ(menuItems, place == Place::menu ? 1 : 0);
        juce::ApplicationCommandInfo info(id);
        // Fills info from the command's target so that its default keys can be checked.
        commandManager().getTargetForCommand(id, info);
        if (place == Place::callersOnly)
        {
            EXPECT_TRUE(info.defaultKeypresses.isEmpty());
        }
    }
}

// Alt and a letter open the menus: each menu has its own letter, the English title's first one,
// and no command's key is Alt with one of them.
TEST_F(MenuTest, EachMenuHasItsOwnAltLetterThatNoCommandKeyTakes)
{
    using x52718_menu::ApplicationMenuManager;
    const auto names = ApplicationMenuManager::getInstance()->getMenuBarNames();
    ASSERT_EQ(names.size(), 4);
    juce::String letters;
    for (int index = 0; index < names.size(); ++index)
    {
        // Each letter is the lower-case first character of its bar name and differs from the
        // letters before it. It maps back to its menu in either case.
        const auto letter = ApplicationMenuManager::getMenuMnemonic(index);
        EXPECT_EQ(letter, juce::CharacterFunctions::toLowerCase(names[index][0])) << names[index];
        EXPECT_FALSE(letters.containsChar(letter)) << names[index];
        letters += juce::String::charToString(letter);
        EXPECT_EQ(ApplicationMenuManager::findMenuForMnemonic(letter), index);
        EXPECT_EQ(ApplicationMenuManager::findMenuForMnemonic(juce::CharacterFunctions::toUpperCase(letter)), index);
    }
    // Index 4 has no letter (0), and x opens no menu (-1).
    EXPECT_EQ(ApplicationMenuManager::getMenuMnemonic(4), 0);
    EXPECT_EQ(ApplicationMenuManager::findMenuForMnemonic('x'), -1);

    // No key of any command may be Alt with a menu letter, so Alt and a letter always reach the
    // bar. The key code is lowered first, so a capital mapping counts too.
    for (int id = CommandIds::first; id <= CommandIds::last; ++id)
        for (const auto& key : commandManager().getKeyMappings()->getKeyPressesAssignedToCommand(id))
            EXPECT_FALSE(key.getModifiers().isAltDown()
                         && letters.containsChar(juce::CharacterFunctions::toLowerCase((juce::juce_wchar) key.getKeyCode())))
                << key.getTextDescription();
}
