#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
class ApplicationMenuCommands;

// Tuning file commands: loading, saving, importing and exporting tunings and the template dialog.
// ApplicationMenuCommands has already checked the modal state and the id when perform runs.
class TuningFileCommands
{
public:
    // Runs the command; the result is that of ApplicationMenuCommands::perform.
    static bool perform(ApplicationMenuCommands& commands, juce::CommandID id);
};
} // namespace x52718_menu
