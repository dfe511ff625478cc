/*
 * Replaces one library tuning-octave record, wrapping the write in the edited-flag rule, and on
 * undo puts back the record that perform saved.
 */
#include "app/actions/SetTuneOctDataAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
SetTuneOctDataAction::SetTuneOctDataAction(int slot, const x52718_data::TuneOctData& data)
    : index(slot), newData(data)
{
}

bool SetTuneOctDataAction::perform()
{
    auto& tuning = x52718_data::DataCenter::getInstance()->libraryData.getTuneOctData(index);
    // Copied before the write on each perform, so a redo after an undo saves whatever value is
    // there at that moment.
    oldData = tuning;
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    tuning = newData;
    EditedFlagRule::endPerform();
    return true;
}

bool SetTuneOctDataAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData.getTuneOctData(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
