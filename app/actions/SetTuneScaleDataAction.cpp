/*
 * Replaces one library scale-tuning record, wrapping the write in the edited-flag rule, and on
 * undo puts back the record that perform saved.
 */
#include "app/actions/SetTuneScaleDataAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
SetTuneScaleDataAction::SetTuneScaleDataAction(int slot, const x52718_data::TuneScaleData& data)
    : index(slot), newData(data)
{
}

bool SetTuneScaleDataAction::perform()
{
    auto& tuning = x52718_data::DataCenter::getInstance()->libraryData.getTuneScaleData(index);
    oldData = tuning;
    // beginPerform runs before the assignment and endPerform after it, so the write sits between
    // them; what it returns is kept for endUndo.
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    tuning = newData;
    EditedFlagRule::endPerform();
    return true;
}

bool SetTuneScaleDataAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData.getTuneScaleData(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
