/*
 * Resets one library program to the default binary as an undoable step: perform keeps a whole copy
 * of the program and the edited-flag state, and undo writes that copy back.
 */
#include "app/actions/InitializeProgramDataAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
InitializeProgramDataAction::InitializeProgramDataAction(int program) : index(program) {}

bool InitializeProgramDataAction::perform()
{
    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index);
    // Taken in perform, not at construction, so a redo captures the program as it is then.
    oldData = program;
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    program.resetBinary();
    EditedFlagRule::endPerform();
    return true;
}

bool InitializeProgramDataAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
