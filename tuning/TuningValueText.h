#pragma once

#include <juce_core/juce_core.h>

namespace TuningEditor
{
// The texts of the tuning editor's boxes: note names both ways, and which typed texts a box
// accepts at all.
//
// A scale note is a name and an octave number ("C 4", "C#4", "G 9", "C -1" for note 0); an
// octave note is a name with "-" for the octave below, a blank for the octave itself and "+" for
// the octave above ("-C " is -12, " C " is 0, "+B " is 23).
class TuningValueText
{
public:
    enum class EntryKind
    {
        scaleNote,
        octaveNote,
        cent
    };

    static juce::String noteText(int value, bool octaveMode);

    // A note letter sets the pitch class (the first one counts), "#" raises C, D, F, G and A.
    // Scale: the digits make the octave number, "-" makes it negative unless a "+" came first.
    // Octave: whichever of "-" and "+" comes first moves one octave down or up.
    // Clamped to the mode's range; a text without a note letter gives 0.
    static int noteValue(const juce::String& text, bool octaveMode);

    // Whether a typed text may be taken at all: at most 3 characters after leading white space,
    // scale notes a letter then digits, "-" or "#", octave notes letters with an optional sign
    // first, cents digits and "-". An empty text is accepted (it changes nothing).
    static bool isAcceptedEntry(const juce::String& text, EntryKind kind);

    static constexpr int maxEntryLength = 3;
};
} // namespace TuningEditor
