#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
class ApplicationMenuCommands;

// File menu commands: library, program, tuning-file and preset-file files and quitting.
// ApplicationMenuCommands has already checked the modal state and the id when perform runs.
class FileCommands
{
public:
    // Runs the command; the result is that of ApplicationMenuCommands::perform.
    static bool perform(ApplicationMenuCommands& commands, juce::CommandID id);
};
} // namespace x52718_menu
