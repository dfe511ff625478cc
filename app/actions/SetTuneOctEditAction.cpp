#include "app/actions/SetTuneOctEditAction.h"

#include "app/CurrentTuneOctData.h"
#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
namespace
{
// The record the store writes, so that undo puts back what perform overwrote.
x52718_data::TuneOctData& storedOctave(int slot)
{
    return x52718_data::DataCenter::getInstance()->libraryData.getTuneOctData(
        x52718_data::CurrentTuneOctData::storeSlotFor(slot));
}
} // namespace

SetTuneOctEditAction::SetTuneOctEditAction(int slot) : index(slot), editSnapshot(tuneOctEditBuffer) {}

bool SetTuneOctEditAction::perform()
{
    oldData = storedOctave(index);
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    tuneOctEditBuffer = editSnapshot;
    x52718_data::CurrentTuneOctData::setTuneOctToTuningList(index);
    EditedFlagRule::endPerform();
    return true;
}

// The edit buffer and the working copy stay as they are and nothing is sent: the tuning editor
// reloads the slot when the undo manager's change reaches it.
bool SetTuneOctEditAction::undo()
{
    storedOctave(index) = oldData;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
