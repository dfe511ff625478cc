#pragma once

#include <juce_core/juce_core.h>

namespace x52718_file
{
// The text of a tuning exported as a Scala scale: a comment, the description, the note count,
// one line per note after the first with its cents above the first note, the period, and a
// closing comment with the first note's own cents value.
class ScalaExportText
{
public:
    // entries: entryCount tuning entries of 3 bytes; signedNotes: the first byte of an entry is
    // a 7-bit two's-complement number (octaves) rather than unsigned (scales). firstNoteCents
    // receives the first note's cents value.
    static juce::MemoryBlock build(const juce::uint8* entries, int entryCount, bool signedNotes, float periodCents,
                                   float& firstNoteCents);

    // The cents value of one entry, its fraction rounded to whole cents (halves up).
    static float centsOf(const juce::uint8* entry, bool signedNote);
};
} // namespace x52718_file
