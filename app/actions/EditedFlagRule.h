#pragma once

#include <juce_core/juce_core.h>

namespace x52718_action
{
// The library-edited flag as the undoable actions keep it.
//
// perform notes the flag (wasEdited) and sets it; undo clears it again when the action found it
// clear, so undoing back to the opened or saved state leaves the library unedited.
//
// A save clears the flag while the actions before it stay undoable; undoing one of them then
// takes the library away from what was saved. Each action therefore also records the save
// generation it was performed in. Saving and opening clear the flag outside the actions, so a
// clear that happened since the last action ran is counted as a new generation; an undo that
// crosses one sets the flag, and quitting asks to save.
class EditedFlagRule
{
public:
    // Start of perform: answers the flag as it is now (the action's wasEdited) and stores the
    // current save generation.
    static bool beginPerform(juce::uint32& saveGeneration);

    // End of perform: the library has been edited.
    static void endPerform();

    // End of undo, after the saved state has been written back.
    static void endUndo(bool wasEdited, juce::uint32 saveGeneration);

private:
    static juce::uint32 currentGeneration();
    static void remember();

    static inline juce::uint32 generation = 0;
    static inline bool flagLeftSet = false;
};
} // namespace x52718_action
