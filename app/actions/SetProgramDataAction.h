#pragma once

#include "data/ProgramData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Replaces one library program as a whole: binary, information texts and MD5.
class SetProgramDataAction : public juce::UndoableAction
{
public:
    SetProgramDataAction(int program, const x52718_data::ProgramData& data);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1028; }

private:
    juce::int32 index;
    x52718_data::ProgramData newData;
    x52718_data::ProgramData oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
