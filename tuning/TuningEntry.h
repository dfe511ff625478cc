#pragma once

#include <juce_core/juce_core.h>

namespace TuningEditor
{
// The note and cent a key of the tuning editor shows for a 3-byte tuning entry (note, then the
// high and low 7 bits of a fraction in 16384ths of a semitone), and the writes back.
//
// A fraction of 50 cents or more is shown as the next note up with a negative cent value; the
// entry's negative-cent flag remembers that the stored note byte is one below the shown note.
// In a user tuning scale the note byte is an absolute note (0 to 127); in a user tuning octave
// it is a 7-bit two's complement offset, shown as -12 to 23.
class TuningEntry
{
public:
    struct Shown
    {
        int note = 0;
        int cent = 0;
        bool negativeCent = false;
    };

    static constexpr int lowestScaleNote = 0;
    static constexpr int highestScaleNote = 127;
    static constexpr int lowestOctaveNote = -12;
    static constexpr int highestOctaveNote = 23;
    static constexpr int lowestCent = -50;
    static constexpr int highestCent = 49;

    static int lowestNote(bool octaveMode) noexcept { return octaveMode ? lowestOctaveNote : lowestScaleNote; }
    static int highestNote(bool octaveMode) noexcept { return octaveMode ? highestOctaveNote : highestScaleNote; }

    // The pair a box shows for the entry; the note is clamped to the mode's range as the box
    // clamps it.
    static Shown read(const juce::uint8* entry, bool octaveMode) noexcept;

    // Writes a whole-cent value into the entry's fraction; the note byte is not touched.
    // Answers the entry's new negative-cent flag.
    static bool writeCent(juce::uint8* entry, int cent) noexcept;

    // Writes a shown note into the note byte: one below it when the negative-cent flag is set and
    // the note is above the lowest note of the mode. The fraction is not touched.
    static void writeNote(juce::uint8* entry, int note, bool negativeCent, bool octaveMode) noexcept;
};
} // namespace TuningEditor
