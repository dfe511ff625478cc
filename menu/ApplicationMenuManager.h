#pragma once

#include "base/ModalDialogStateObserver.h"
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
    // The letter that opens a menu with Alt, lower case; 0 for an index without a menu. The
    // English titles' first letters, which differ; the Japanese titles keep the same letters, as
    // Japanese desktop programs do.
    static juce::juce_wchar getMenuMnemonic(int topLevelMenuIndex) noexcept;
    // The menu whose mnemonic the letter is, in either case; -1 for none.
    static int findMenuForMnemonic(juce::juce_wchar letter) noexcept;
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
