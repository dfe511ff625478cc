/*
 * Runs the Edit commands. Undo and redo go straight to the application undo manager, the clipboard
 * commands go to ProgramClipboardCommands, and the program tuning goes to ProgramTuningCommand.
 * Each case returns its handler's result, so an undo or redo with nothing to do reports false.
 */
#include "menu/EditCommands.h"

#include "app/ApplicationUndoManager.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/CommandIds.h"
#include "menu/ProgramClipboardCommands.h"
#include "menu/ProgramTuningCommand.h"


namespace x52718_menu
{
namespace
{
// canUndo is checked first so that an empty history yields false instead of a no-op reported as
// done.
bool undo()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    if (! undoManager->canUndo())
        return false;
    undoManager->undo();
    return true;
}

bool redo()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    if (! undoManager->canRedo())
        return false;
    undoManager->redo();
    return true;
}
} // namespace

bool EditCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        case CommandIds::editUndo: return undo();
        case CommandIds::editRedo: return redo();
        case CommandIds::editCut: return ProgramClipboardCommands::cut();
        case CommandIds::editCopy: return ProgramClipboardCommands::copy();
        case CommandIds::editPaste: return ProgramClipboardCommands::paste();
        case CommandIds::editClear: return ProgramClipboardCommands::clear();
        case CommandIds::editProgramTuning: return ProgramTuningCommand::perform();
        default: jassertfalse; return false; // the command table sent an id of another area
    }
}
} // namespace x52718_menu
