#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
// The application's one command target: declares commands 1 to 36 with their names, categories
// and default keys, decides from the application's state whether each is enabled, and performs
// them. Every command is disabled while a modal dialog is open. Message thread only.
class ApplicationMenuCommands : public juce::ApplicationCommandTarget
{
public:
    ApplicationMenuCommands() = default;
    ~ApplicationMenuCommands() override = default;

    static constexpr juce::CommandID firstCommandId = 1;
    static constexpr juce::CommandID lastCommandId = 36;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& ids) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform(const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    // The command's enabling rule for the present state of the selection, the tab, the undo
    // history and the modal-dialog state.
    static bool isEnabledByRule(juce::CommandID id);

    // Whether this build performs the command at all. Commands whose behaviour is not in place
    // yet stay registered with their name and key but report themselves disabled.
    static bool hasPerformPath(juce::CommandID id);

private:
    static bool performExit();
    static bool performUndo();
    static bool performRedo();
    static bool performReceiveLibrary();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ApplicationMenuCommands)
};
} // namespace x52718_menu
