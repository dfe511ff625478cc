// Note names both ways and the entry rules of the tuning editor's boxes.

#include "tuning/TuningValueText.h"

#include <gtest/gtest.h>

using TuningEditor::TuningValueText;
using Kind = TuningValueText::EntryKind;

// Scale texts clamp to notes 0..127 (200 gives "G 9"). Octave texts clamp to -12..23, with a
// leading '-', space or '+' for the octave below, the same octave or the one above. Plain notes
// put a space where a sharp puts '#'.
TEST(TuningValueText, NoteTextsOfScaleAndOctave)
{
    struct Case
    {
        bool octave;
        int value;
        const char* text;
    } cases[] = {
        { false, 0, "C -1" }, { false, 60, "C 4" }, { false, 61, "C#4" },    { false, 127, "G 9" },
        { false, 200, "G 9" }, { false, -5, "C -1" }, { true, -12, "-C " },  { true, -1, "-B " },
        { true, 0, " C " },   { true, 6, " F#" },    { true, 12, "+C " },    { true, 23, "+B " },
        { true, 40, "+B " },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TuningValueText::noteText(c.value, c.octave), juce::String(c.text))
            << (c.octave ? "octave " : "scale ") << c.value;
}

// Every note in both ranges must survive a round trip through text.
TEST(TuningValueText, EveryNoteTextReadsBackAsItsNote)
{
    for (int note = 0; note <= 127; ++note)
        EXPECT_EQ(TuningValueText::noteValue(TuningValueText::noteText(note, false), false), note);
    for (int note = -12; note <= 23; ++note)
        EXPECT_EQ(TuningValueText::noteValue(TuningValueText::noteText(note, true), true), note);
}

// Scale notes are a letter, an optional '#' and an octave number, with no inner space and optional
// leading spaces; "E#4" reads as 64. Octave notes are an optional sign and a letter. Cents accept
// whole numbers from -50 to 49 without a '+', and an empty text.
TEST(TuningValueText, TypedEntriesAreCheckedThenRead)
{
    struct Case
    {
        Kind kind;
        const char* text;
        bool accepted;
        int value; // when accepted and not empty
    } cases[] = {
        { Kind::scaleNote, "C4", true, 60 },    { Kind::scaleNote, "c#4", true, 61 },
        { Kind::scaleNote, "E#4", true, 64 },   { Kind::scaleNote, "B9", true, 127 },
        { Kind::scaleNote, "C-1", true, 0 },    { Kind::scaleNote, "  G9", true, 127 },
        { Kind::scaleNote, "C#-1", false, 0 },  { Kind::scaleNote, "4C", false, 0 },
        { Kind::scaleNote, "C 4", false, 0 },   { Kind::scaleNote, "H4", false, 0 },
        { Kind::octaveNote, "-C", true, -12 },  { Kind::octaveNote, "+B", true, 23 },
        { Kind::octaveNote, "C", true, 0 },     { Kind::octaveNote, "+CD", true, 12 },
        { Kind::octaveNote, "b", true, 11 },    { Kind::octaveNote, "C#", false, 0 },
        { Kind::octaveNote, "C+", false, 0 },   { Kind::octaveNote, "-4", false, 0 },
        { Kind::cent, "-50", true, 0 },         { Kind::cent, "49", true, 0 },
        { Kind::cent, "-100", false, 0 },       { Kind::cent, "+5", false, 0 },
        { Kind::cent, "1.5", false, 0 },        { Kind::cent, "", true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TuningValueText::isAcceptedEntry(c.text, c.kind), c.accepted);
        // Cents are only checked for acceptance, not read as notes.
        if (c.accepted && c.kind != Kind::cent)
        {
            EXPECT_EQ(TuningValueText::noteValue(c.text, c.kind == Kind::octaveNote), c.value);
        }
    }

    // A text without a note letter reads as 0.
    EXPECT_EQ(TuningValueText::noteValue("#5", false), 0);
    EXPECT_EQ(TuningValueText::noteValue("+", true), 0);
}
