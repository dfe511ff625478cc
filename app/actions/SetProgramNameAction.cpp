/*
 * Renames one library program undoably. The old copy comes from the constructor, not from perform,
 * so undo restores the program exactly as it was when the action was built.
 */
#include "app/actions/SetProgramNameAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
SetProgramNameAction::SetProgramNameAction(int program, const x52718_data::ProgramData& current,
                                           const std::string& newName)
    : index(program), oldData(current), name(newName)
{
}

bool SetProgramNameAction::perform()
{
    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index);
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    // Only the name changes here, yet undo writes back the whole snapshot.
    program.setProgramName(name);
    EditedFlagRule::endPerform();
    return true;
}

bool SetProgramNameAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
