#pragma once

#include "data/ProgramData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string>

namespace x52718_action
{
// Renames one library program. Built from the program as it is just before the rename.
class SetProgramNameAction : public juce::UndoableAction
{
public:
    SetProgramNameAction(int program, const x52718_data::ProgramData& current, const std::string& newName);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 536; }

private:
    juce::int32 index;
    x52718_data::ProgramData oldData;
    std::string name;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
