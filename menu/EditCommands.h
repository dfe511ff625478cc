#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
class ApplicationMenuCommands;

// Edit commands: undo, redo, the program clipboard and the program tuning dialog.
// ApplicationMenuCommands has already checked the modal state and the id when perform runs.
class EditCommands
{
public:
    // Runs the command; the result is that of ApplicationMenuCommands::perform.
    static bool perform(ApplicationMenuCommands& commands, juce::CommandID id);
};
} // namespace x52718_menu
