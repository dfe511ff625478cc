#pragma once

#include "data/TuneScaleData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Puts a tuning into one user tuning scale of the library. Only the binary and its MD5 move: the
// slot keeps its own information texts.
class SetTuneScaleDataAction : public juce::UndoableAction
{
public:
    SetTuneScaleDataAction(int slot, const x52718_data::TuneScaleData& data);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 868; }

private:
    juce::int32 index;
    x52718_data::TuneScaleData newData;
    x52718_data::TuneScaleData oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
