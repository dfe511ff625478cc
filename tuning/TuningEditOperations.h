#pragma once

#include <juce_core/juce_core.h>

namespace TuningEditor
{
// The writes of the tuning editor into the working copy of the edited tuning (the octave or
// scale edit buffer chosen by currentTuningSlot), the undoable record of an edit and the
// store and live send of the working copy. Message thread only; they use process-wide state
// only, so they work without an editor on screen.
//
// pageBase is the octave page times 12 (ignored for an octave), key 0 to 11. Scale entries
// above 127 do not exist and are never written.
class TuningEditOperations
{
public:
    static bool isOctaveMode() noexcept;

    // The working copy's entry of a key and its negative-cent flag; null above entry 127.
    static juce::uint8* workingEntry(int pageBase, int key);
    static juce::uint8* negativeCentFlag(int pageBase, int key);

    // Writes a whole-cent value into the key's fraction and sets its negative-cent flag.
    static void setTuningCent(int cent, int pageBase, int key);

    // Writes a shown note into the key's note byte (not undoable); sets the edited flag.
    static void setTuningNote(int note, int pageBase, int key);

    // As setTuningNote, then records the whole edit buffer as one undoable step into the
    // edited slot ("PasteTuneOct" or "PasteTuneScale"), which stores and live-sends it.
    static void commitTuningNote(int note, int pageBase, int key);

    // The refresh's store. While an exchange with the instrument runs: nothing. When the editor
    // changed the working copy since it was loaded or recorded, the copy is recorded as one
    // undoable step; otherwise the library's slot is only sent (while the tuning tab is shown),
    // so a stale working copy never overwrites a newer library change.
    static void commitCurrentTuning();

    // Makes slot (0 to 11) the edited tuning and loads it from the library into the working copy
    // (sent while the tuning tab is shown).
    static void selectTuningSlot(int slot);

    // Puts the key's entry and negative-cent flag back as the library slot holds them.
    static void restoreEntryFromLibrary(int pageBase, int key);

    // Set by every note write, cleared by the editor when an edit ends.
    static bool editedFlag;
    // Set by the live writes, cleared by a load, a record or a restore of the working copy.
    static bool workingCopyChanged;

private:
    static void recordWorkingCopy();
};
} // namespace TuningEditor
