/*
 * Declares the undoable favourite-slot assignment, which keeps the slot's old number and the
 * edited-flag state for undo.
 */
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace x52718_action
{
// Puts a program number into one favourite slot.
class SetFavoriteParameterAction : public juce::UndoableAction
{
public:
    SetFavoriteParameterAction(int bank, int slot, int value);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 20; }

private:
    juce::int32 bank;
    juce::int32 slot;
    juce::int32 newValue;
    // Stays 0 when the position names no slot; undo then writes nothing.
    juce::int32 oldValue = 0;
    bool wasEdited = false;
    juce::uint32 saveGeneration = 0;
};
} // namespace x52718_action
