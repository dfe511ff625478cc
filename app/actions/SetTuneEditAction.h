#pragma once

#include "app/actions/EditedFlagRule.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Stores the tuning editor's edit buffer into one user tuning octave or scale of the library,
// through the store of Model (the working-copy model of that kind). The buffer is captured at
// construction, so a caller fills it first and builds the action after.
template <typename Model>
class SetTuneEditAction : public juce::UndoableAction
{
public:
    using Kind = typename Model::Kind;

    explicit SetTuneEditAction(int slot) : index(slot), editSnapshot(Kind::editBuffer()) {}

    bool perform() override
    {
        oldData = storedRecord();
        wasEdited = EditedFlagRule::beginPerform(saveGeneration);
        Kind::editBuffer() = editSnapshot;
        Model::storeEditBuffer(index);
        EditedFlagRule::endPerform();
        return true;
    }

    // The edit buffer and the working copy stay as they are and nothing is sent: the tuning
    // editor reloads the slot when the undo manager's change reaches it.
    bool undo() override
    {
        storedRecord() = oldData;
        EditedFlagRule::endUndo(wasEdited, saveGeneration);
        return true;
    }

    int getSizeInUnits() override { return Kind::isOctave ? 128 : 820; }

private:
    // The record the store writes, so that undo puts back what perform overwrote.
    auto& storedRecord() const { return Kind::libraryRecord(Model::storeSlotFor(index)); }

    juce::int32 index;
    typename Kind::EditBuffer editSnapshot;
    typename Kind::RecordType oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
