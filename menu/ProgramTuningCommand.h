#pragma once

namespace x52718_menu
{
// The program tuning dialog: the scale set of the first selected program, chosen in a dialog and
// stored with OK as one undoable step. Like every dialog command it refuses while a modal dialog
// is open and holds the modal state while its dialog is up. Message thread only.
class ProgramTuningCommand
{
public:
    // False when no program is selected.
    static bool perform();
};
} // namespace x52718_menu
