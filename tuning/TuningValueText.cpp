/*
 * Converts tuning note values to and from the note names the editor's boxes show, and filters
 * typed text before it is parsed. Both directions clamp to the ranges TuningEntry gives for the
 * current mode.
 */
#include "tuning/TuningValueText.h"

#include "tuning/TuningEntry.h"

namespace TuningEditor
{
namespace
{
// Each name is two characters, a natural padded with a blank, so every shown note has the same
// width.
const char* const noteNames[12] = { "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B " };

// Pitch class of a note letter, -1 for any other character.
int pitchClassOf(juce::juce_wchar c)
{
    switch (juce::CharacterFunctions::toUpperCase(c))
    {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

bool allOf(const juce::String& text, int from, const char* allowed)
{
    return text.substring(from).containsOnly(allowed);
}

constexpr const char* noteLetters = "ABCDEFGabcdefg";
} // namespace

juce::String TuningValueText::noteText(int value, bool octaveMode)
{
    // Values out of range are clamped to the mode's range before they are named.
    const int note = juce::jlimit(TuningEntry::lowestNote(octaveMode), TuningEntry::highestNote(octaveMode), value);

    if (! octaveMode)
        return juce::String(noteNames[note % 12]) + juce::String(note / 12 - 1);

    // In octave mode -11 shows as "-C#", 5 as " F " and 14 as "+D ".
    if (note < 0)
        return "-" + juce::String(noteNames[note + 12]);
    if (note < 12)
        return " " + juce::String(noteNames[note]);
    return "+" + juce::String(noteNames[note - 12]);
}

int TuningValueText::noteValue(const juce::String& text, bool octaveMode)
{
    int pitchClass = -1;
    bool sharp = false;
    int octaveSign = 0; // -1 or 1 by the first of "-" and "+"
    int octaveNumber = 0;

    for (auto c : text.trimStart())
    {
        if (const int pc = pitchClassOf(c); pc >= 0)
        {
            if (pitchClass < 0)
                pitchClass = pc;
        }
        else if (c == '#')
            sharp = true;
        else if (c == '-' || c == '+')
        {
            if (octaveSign == 0)
                octaveSign = c == '-' ? -1 : 1;
        }
        else if (! octaveMode && juce::CharacterFunctions::isDigit(c))
            octaveNumber = octaveNumber * 10 + (c - '0');
    }

    if (pitchClass < 0)
        return 0;

    // E and B have no sharp of their own.
    const int note = pitchClass + (sharp && pitchClass != 4 && pitchClass != 11 ? 1 : 0);

    if (octaveMode)
        return juce::jlimit(TuningEntry::lowestOctaveNote, TuningEntry::highestOctaveNote, note + 12 * octaveSign);

    const int octave = octaveSign < 0 ? -octaveNumber : octaveNumber;
    // "C#4" gives 1 + 5 * 12 = 61, and "C-1" gives 0 + 0 * 12 = 0.
    return juce::jlimit(TuningEntry::lowestScaleNote, TuningEntry::highestScaleNote, note + (octave + 1) * 12);
}

bool TuningValueText::isAcceptedEntry(const juce::String& typed, EntryKind kind)
{
    const auto text = typed.trimStart();
    // "C#-1" has four characters, so it is refused before its content is looked at.
    if (text.length() > maxEntryLength)
        return false;
    if (text.isEmpty())
        return true;

    switch (kind)
    {
        case EntryKind::scaleNote:
            return pitchClassOf(text[0]) >= 0 && allOf(text, 1, "0123456789-#");
        case EntryKind::octaveNote:
            // Only letters may follow the first character, so "+B" passes and "+1" does not.
            return (pitchClassOf(text[0]) >= 0 || text[0] == '+' || text[0] == '-') && allOf(text, 1, noteLetters);
        case EntryKind::cent:
            // Digits and "-" pass in any order, "-5" and "5-" alike.
            return text.containsOnly("0123456789-");
    }
    return false;
}
} // namespace TuningEditor
