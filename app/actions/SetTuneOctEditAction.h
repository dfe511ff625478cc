#pragma once

#include "app/TuningState.h"
#include "data/TuneOctData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Stores the tuning editor's octave edit buffer into one user tuning octave of the library. The
// buffer is captured at construction, so a caller fills it first and builds the action after.
class SetTuneOctEditAction : public juce::UndoableAction
{
public:
    explicit SetTuneOctEditAction(int slot);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 128; }

private:
    juce::int32 index;
    TuneOctEditBuffer editSnapshot;
    x52718_data::TuneOctData oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
