/*
 * Supplies the menu bar with its four menus and keeps the command states current. The constructor
 * registers the command target's commands with the command manager. It also starts listening to
 * the selection, the modal-dialog state and the undo manager, and each of those events ends in
 * refreshCommandStatus. getMenuForIndex rebuilds a menu from the constant item lists on every
 * call, so the items hold no state of their own. Their text, keys and enabled state come from the
 * command manager. Mnemonic lookups use one letter table indexed like getMenuBarNames.
 */
#include "menu/ApplicationMenuManager.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/DebugModeModel.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "menu/CommandIds.h"

#include <array>
#include <initializer_list>

namespace x52718_menu
{
namespace
{
// Marks a separator in the item lists below; CommandIds keeps 0 out of the commands, so no real
// item is taken for one.
constexpr juce::CommandID separator = 0;

// The items of each menu, top to bottom, a line for each group; the extra items follow only in
// their mode.
constexpr std::initializer_list<juce::CommandID> fileItems {
    CommandIds::fileNew, CommandIds::fileOpen, CommandIds::fileSave, CommandIds::fileSaveAs,
    separator, CommandIds::fileLoadProgram, CommandIds::fileSaveProgram,
    separator, CommandIds::fileLoadTuning, CommandIds::fileSaveTuning,
    separator, CommandIds::fileImportTuningWindow, CommandIds::fileExportTuning,
    separator, CommandIds::fileImportPresetFile,
};
// Appended by getMenuForIndex only while developer mode is on.
constexpr std::initializer_list<juce::CommandID> fileDeveloperItems { separator, CommandIds::fileSavePreset };
// Linux has no application menu to hold the quit command, so the File menu ends with it.
constexpr std::initializer_list<juce::CommandID> fileExitItems { separator, CommandIds::fileExit };
constexpr std::initializer_list<juce::CommandID> editItems {
    CommandIds::editUndo, CommandIds::editRedo,
    separator, CommandIds::editCut, CommandIds::editCopy, CommandIds::editPaste, CommandIds::editClear,
};
constexpr std::initializer_list<juce::CommandID> midiItems {
    CommandIds::midiReceiveLibrary, CommandIds::midiWriteLibrary,
    separator, CommandIds::midiReceiveProgram, CommandIds::midiWriteProgram,
};
constexpr std::initializer_list<juce::CommandID> optionItems {
    CommandIds::optionOpenPresetWindow,
    separator, CommandIds::optionPreferences,
    separator, CommandIds::optionAbout,
    separator, CommandIds::optionDeletePresetFile,
};
// Appended by getMenuForIndex only while debug mode is on.
constexpr std::initializer_list<juce::CommandID> optionDebugItems { separator, CommandIds::optionOpenDebugWindow };

// Alt and the letter open the menu of that index: File, Edit, MIDI, Option.
constexpr std::array<char, 4> menuMnemonics { 'f', 'e', 'm', 'o' };

// Turns an item list into menu entries in order; addCommandItem takes the name, key and enabled
// state from the command manager, so a list holds ids only.
void addItems(juce::PopupMenu& menu, juce::ApplicationCommandManager& commandManager,
              std::initializer_list<juce::CommandID> items)
{
    for (auto id : items)
    {
        if (id == separator)
            menu.addSeparator();
        else
            menu.addCommandItem(&commandManager, id);
    }
}
} // namespace

ApplicationMenuManager::ApplicationMenuManager()
{
    // Registering asks the target for every command and its info; making it the first target sends
    // invocations and state queries to it whatever component has the focus.
    commandManager.registerAllCommandsForTarget(&commands);
    setApplicationCommandManagerToWatch(&commandManager);
    commandManager.setFirstCommandTarget(&commands);

    // getInstance creates these singletons if they do not exist yet; each of their notifications
    // ends in refreshCommandStatus.
    ui::SelectedProgramStatus::getInstance()->addListener(this);
    ui::ModalDialogState::getInstance()->addListener(this);
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

ApplicationMenuManager::~ApplicationMenuManager()
{
    // The status singletons and the undo manager may already be gone at shutdown.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
    if (auto* modalState = ui::ModalDialogState::getInstanceWithoutCreating())
        modalState->removeListener(this);
    if (auto* selection = ui::SelectedProgramStatus::getInstanceWithoutCreating())
        selection->removeListener(this);
    // The commandManager member is destroyed before the MenuBarModel base, whose own destructor
    // also detaches from the watched manager; detaching here keeps that base from reaching a
    // destroyed manager.
    setApplicationCommandManagerToWatch(nullptr);
    // commands is declared after commandManager and so is destroyed before it; clearing the target
    // keeps the manager from pointing at it meanwhile.
    commandManager.setFirstCommandTarget(nullptr);
}

juce::StringArray ApplicationMenuManager::getMenuBarNames()
{
    // The order of the titles fixes the indices used by getMenuForIndex and the mnemonic table: 0
    // File, 1 Edit, 2 MIDI, 3 Option.
    return { CQVWResource::getString("MenuCategoryFile"), CQVWResource::getString("MenuCategoryEdit"),
             CQVWResource::getString("MenuCategoryMidi"), CQVWResource::getString("MenuCategoryOption") };
}

juce::juce_wchar ApplicationMenuManager::getMenuMnemonic(int topLevelMenuIndex) noexcept
{
    // Any index outside the table, such as 4 or -1, has no letter.
    if (topLevelMenuIndex < 0 || topLevelMenuIndex >= (int) menuMnemonics.size())
        return 0;
    return (juce::juce_wchar) menuMnemonics[(size_t) topLevelMenuIndex];
}

int ApplicationMenuManager::findMenuForMnemonic(juce::juce_wchar letter) noexcept
{
    // Lowering first lets both Alt+M and Alt+m find index 2, since the table holds lower-case
    // letters only.
    const auto lower = juce::CharacterFunctions::toLowerCase(letter);
    for (size_t index = 0; index < menuMnemonics.size(); ++index)
        if ((juce::juce_wchar) menuMnemonics[index] == lower)
            return (int) index;
    return -1;
}

juce::PopupMenu ApplicationMenuManager::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    // The modes are read each time a menu is built, so switching one changes that menu the next
    // time it is built.
    auto* modes = x52718_application::DebugModeModel::getInstance();
    switch (topLevelMenuIndex)
    {
        case 0:
            addItems(menu, commandManager, fileItems);
            if (modes->developerMode)
                addItems(menu, commandManager, fileDeveloperItems);
            addItems(menu, commandManager, fileExitItems);
            break;
        case 1:
            addItems(menu, commandManager, editItems);
            break;
        case 2:
            addItems(menu, commandManager, midiItems);
            break;
        case 3:
            addItems(menu, commandManager, optionItems);
            if (modes->debugMode)
                addItems(menu, commandManager, optionDebugItems);
            break;
        default:
            break;
    }
    return menu;
}

void ApplicationMenuManager::menuItemSelected(int, int)
{
    // Command items are invoked by the command manager itself.
}

void ApplicationMenuManager::refreshCommandStatus()
{
    // The menu bar model watches the command manager too, so this refreshes the menus as well.
    commandManager.commandStatusChanged();
}

void ApplicationMenuManager::selectedProgramStatusChanged()
{
    refreshCommandStatus();
}

void ApplicationMenuManager::modalDialogStateChanged()
{
    refreshCommandStatus();
}

void ApplicationMenuManager::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Other broadcasters are ignored rather than causing a refresh.
    if (source == application::ApplicationUndoManager::getInstance())
        refreshCommandStatus();
}
} // namespace x52718_menu
