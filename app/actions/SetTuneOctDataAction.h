#pragma once

#include "data/TuneOctData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Puts a tuning into one user tuning octave of the library. Only the binary and its MD5 move: the
// slot keeps its own information texts.
class SetTuneOctDataAction : public juce::UndoableAction
{
public:
    SetTuneOctDataAction(int slot, const x52718_data::TuneOctData& data);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 180; }

private:
    juce::int32 index;
    x52718_data::TuneOctData newData;
    x52718_data::TuneOctData oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
