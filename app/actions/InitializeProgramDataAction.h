#pragma once

#include "data/ProgramData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Puts the default program binary into a library program; the program's information texts stay.
class InitializeProgramDataAction : public juce::UndoableAction
{
public:
    explicit InitializeProgramDataAction(int program);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 516; }

private:
    juce::int32 index;
    x52718_data::ProgramData oldData;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
