/*
 * Replaces one library program undoably; perform saves the current program, and undo writes that
 * copy back and restores the flag.
 */
#include "app/actions/SetProgramDataAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
SetProgramDataAction::SetProgramDataAction(int program, const x52718_data::ProgramData& data)
    : index(program), newData(data)
{
}

bool SetProgramDataAction::perform()
{
    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index);
    // Read at perform time, not at construction, so a redo after other edits captures the program
    // as it then is.
    oldData = program;
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    program = newData;
    EditedFlagRule::endPerform();
    return true;
}

bool SetProgramDataAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
