#pragma once

#include "app/TuningKind.h"
#include "app/actions/EditedFlagRule.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Puts a tuning into one user tuning octave or scale of the library (Record says which). Only
// the binary and its MD5 move: the slot keeps its own information texts.
template <typename Record>
class SetTuneDataAction : public juce::UndoableAction
{
public:
    using Kind = TuningKind<Record>;

    SetTuneDataAction(int slot, const Record& data) : index(slot), newData(data) {}

    bool perform() override
    {
        auto& tuning = Kind::libraryRecord(index);
        oldData = tuning;
        wasEdited = EditedFlagRule::beginPerform(saveGeneration);
        tuning = newData;
        EditedFlagRule::endPerform();
        return true;
    }

    bool undo() override
    {
        Kind::libraryRecord(index) = oldData;
        EditedFlagRule::endUndo(wasEdited, saveGeneration);
        return true;
    }

    int getSizeInUnits() override { return Kind::isOctave ? 180 : 868; }

private:
    juce::int32 index;
    Record newData;
    Record oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
