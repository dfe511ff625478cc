#pragma once

#include "data/LibraryData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Replaces the whole library (a library received from the instrument).
class SetLibraryDataAction : public juce::UndoableAction
{
public:
    explicit SetLibraryDataAction(const x52718_data::LibraryData& library);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 213232; }

private:
    x52718_data::LibraryData newLibrary;
    x52718_data::LibraryData oldLibrary;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
