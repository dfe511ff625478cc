#include "app/actions/SetTuneScaleEditAction.h"

#include "app/CurrentTuneScaleData.h"
#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
namespace
{
// The record the store writes, so that undo puts back what perform overwrote.
x52718_data::TuneScaleData& storedScale(int slot)
{
    return x52718_data::DataCenter::getInstance()->libraryData.getTuneScaleData(
        x52718_data::CurrentTuneScaleData::storeSlotFor(slot));
}
} // namespace

SetTuneScaleEditAction::SetTuneScaleEditAction(int slot) : index(slot), editSnapshot(tuneScaleEditBuffer) {}

bool SetTuneScaleEditAction::perform()
{
    oldData = storedScale(index);
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    tuneScaleEditBuffer = editSnapshot;
    x52718_data::CurrentTuneScaleData::setTuneScaleToTuningList(index);
    EditedFlagRule::endPerform();
    return true;
}

// The edit buffer and the working copy stay as they are and nothing is sent: the tuning editor
// reloads the slot when the undo manager's change reaches it.
bool SetTuneScaleEditAction::undo()
{
    storedScale(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
