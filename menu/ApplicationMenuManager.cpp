#include "menu/ApplicationMenuManager.h"

#include "app/ApplicationUndoManager.h"
#include "app/CQVWResource.h"
#include "app/DebugModeModel.h"
#include "app/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"

#include <initializer_list>

namespace x52718_menu
{
namespace
{
constexpr juce::CommandID separator = 0;

// The items of each menu, top to bottom; the extra items follow only in their mode.
constexpr std::initializer_list<juce::CommandID> fileItems { 1, 2, 3, 4, separator, 5, 6, separator, 7, 8,
                                                             separator, 9, 12, separator, 13 };
constexpr std::initializer_list<juce::CommandID> fileDeveloperItems { separator, 15 };
// Linux has no application menu to hold the quit command, so the File menu ends with it.
constexpr std::initializer_list<juce::CommandID> fileExitItems { separator, 16 };
constexpr std::initializer_list<juce::CommandID> editItems { 18, 19, separator, 20, 21, 22, 23 };
constexpr std::initializer_list<juce::CommandID> midiItems { 25, 26, separator, 27, 28 };
constexpr std::initializer_list<juce::CommandID> optionItems { 33, separator, 32, separator, 34, separator, 35 };
constexpr std::initializer_list<juce::CommandID> optionDebugItems { separator, 36 };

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
    commandManager.registerAllCommandsForTarget(&commands);
    setApplicationCommandManagerToWatch(&commandManager);
    commandManager.setFirstCommandTarget(&commands);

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
    setApplicationCommandManagerToWatch(nullptr);
    commandManager.setFirstCommandTarget(nullptr);
}

juce::StringArray ApplicationMenuManager::getMenuBarNames()
{
    return { CQVWResource::getString("MenuCategoryFile"), CQVWResource::getString("MenuCategoryEdit"),
             CQVWResource::getString("MenuCategoryMidi"), CQVWResource::getString("MenuCategoryOption") };
}

juce::PopupMenu ApplicationMenuManager::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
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
    if (source == application::ApplicationUndoManager::getInstance())
        refreshCommandStatus();
}
} // namespace x52718_menu
