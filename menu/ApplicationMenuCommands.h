#pragma once

#include "menu/CommandIds.h"
#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace x52718_menu
{
// The application's one command target: declares the commands of CommandIds with their names,
// categories and default keys, decides from the application's state whether each is enabled, and
// performs them. Every command is disabled while a modal dialog is open. The commands themselves
// live in one class per menu area; perform hands each id to the area its table row names.
// Message thread only.
class ApplicationMenuCommands : public juce::ApplicationCommandTarget
{
public:
    ApplicationMenuCommands() = default;
    ~ApplicationMenuCommands() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& ids) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    bool perform(const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    // The command's enabling rule for the present state of the selection, the tab, the undo
    // history and the modal-dialog state.
    static bool isEnabledByRule(juce::CommandID id);

    // Content of the tuning import dialog while it is up; null otherwise.
    std::unique_ptr<juce::Component> tuningImportContent;
    // Content of the tuning template dialog while it is up; null otherwise.
    std::unique_ptr<juce::Component> tuningTemplateContent;
    // Set on both dialog contents; its colour scheme is re-applied each time one is shown.
    x52718_ui::DefaultLookAndFeel lookAndFeel;

    void importTuning();
    void importTuningMap();
    void exportTuning();
    // The confirmation shared by the commands that write to the instrument.
    bool confirmWrite();

private:
    friend class FileCommands;
    friend class TuningFileCommands;
    friend class EditCommands;
    friend class MidiCommands;
    friend class OptionCommands;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ApplicationMenuCommands)
};
} // namespace x52718_menu
