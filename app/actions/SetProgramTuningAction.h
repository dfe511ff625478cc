#pragma once

#include "data/ProgramData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Sets the tuning byte of one library program. Built from the program as it is just before.
class SetProgramTuningAction : public juce::UndoableAction
{
public:
    SetProgramTuningAction(int program, const x52718_data::ProgramData& current, juce::uint8 newTuning);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 518; }

    // Where the tuning sits in the program binary.
    static constexpr size_t tuningOffset = 78;

private:
    juce::int32 index;
    x52718_data::ProgramData oldData;
    juce::uint8 tuning;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
