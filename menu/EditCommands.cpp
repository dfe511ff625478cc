#include "menu/EditCommands.h"

#include "app/ApplicationUndoManager.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/ProgramClipboardCommands.h"
#include "menu/ProgramTuningCommand.h"

#include <algorithm>
#include <initializer_list>

namespace x52718_menu
{
namespace
{
constexpr std::initializer_list<juce::CommandID> editPerformedIds { 18, 19, 20, 21, 22, 23, 24 };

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

bool EditCommands::performs(juce::CommandID id)
{
    return std::find(editPerformedIds.begin(), editPerformedIds.end(), id) != editPerformedIds.end();
}

bool EditCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        case 18: return undo();
        case 19: return redo();
        case 20: return ProgramClipboardCommands::cut();
        case 21: return ProgramClipboardCommands::copy();
        case 22: return ProgramClipboardCommands::paste();
        case 23: return ProgramClipboardCommands::clear();
        case 24: return ProgramTuningCommand::perform();
        default: return false;
    }
}
} // namespace x52718_menu
