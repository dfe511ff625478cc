#pragma once

#include "app/TuningState.h"
#include "data/TuneScaleData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Stores the tuning editor's scale edit buffer into one user tuning scale of the library. The
// buffer is captured at construction, so a caller fills it first and builds the action after.
class SetTuneScaleEditAction : public juce::UndoableAction
{
public:
    explicit SetTuneScaleEditAction(int slot);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 820; }

private:
    juce::int32 index;
    TuneScaleEditBuffer editSnapshot;
    x52718_data::TuneScaleData oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
