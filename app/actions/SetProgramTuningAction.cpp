/*
 * Sets one program's tuning byte undoably. The program as it was before the change comes from the
 * constructor, and undo writes that whole copy back.
 */
#include "app/actions/SetProgramTuningAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
SetProgramTuningAction::SetProgramTuningAction(int program, const x52718_data::ProgramData& current,
                                               juce::uint8 newTuning)
    : index(program), oldData(current), tuning(newTuning)
{
}

bool SetProgramTuningAction::perform()
{
    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index);
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    // Byte 78 holds the tuning. updateMd5 follows so that the stored MD5 is taken from the changed
    // binary, not the old one.
    program.binary[tuningOffset] = tuning;
    program.updateMd5();
    EditedFlagRule::endPerform();
    return true;
}

bool SetProgramTuningAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData.getProgramData(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
