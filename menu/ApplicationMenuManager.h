#pragma once

#include "app/ModalDialogStateObserver.h"
#include "app/SelectedProgramStatusObserver.h"
#include "base/Singleton.h"
#include "menu/ApplicationMenuCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
// Owner of the command machinery and model of the File, Edit, MIDI and Option menus. Keeps the
// enabled states of the menus and of every button bound to a command current by listening to the
// selection, the modal-dialog state and the undo history (the busy state announces itself through
// ScopedBusyState). Message thread only.
class ApplicationMenuManager : public Singleton<ApplicationMenuManager>,
                               public ui::SelectedProgramStatusObserver,
                               public ui::ModalDialogStateObserver,
                               public juce::ChangeListener,
                               public juce::MenuBarModel,
                               public juce::DeletedAtShutdown
{
public:
    ApplicationMenuManager();
    ~ApplicationMenuManager() override;

    // The command manager's key mappings register with the desktop and leave it again in their
    // destructor. The desktop is made to exist first, so that it is deleted after this manager at
    // shutdown instead of being recreated (and leaked) by that destructor.
    static ApplicationMenuManager* getInstance()
    {
        juce::Desktop::getInstance();
        return Singleton<ApplicationMenuManager>::getInstance();
    }

    // Key routing, buttons bound to commands and direct invocations go through this.
    juce::ApplicationCommandManager commandManager;

    // The command target, for components that hand their commands on to it.
    ApplicationMenuCommands& getCommandTarget() noexcept { return commands; }

    // Has the command manager ask every command for its state again (asynchronously): the menus
    // and the buttons bound with juce::Button::setCommandToTrigger update without waiting for a
    // focus change.
    void refreshCommandStatus();

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int menuItemID, int topLevelMenuIndex) override;

    void selectedProgramStatusChanged() override;
    void modalDialogStateChanged() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    ApplicationMenuCommands commands;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ApplicationMenuManager)
};
} // namespace x52718_menu
