/*
 * Checks centring for a sixteen-character display: padToCentre puts 8 minus half the text length
 * in blanks in front, truncated and never below zero, and setText passes both lines through it.
 */
#include "ui/program/ProgramNameDisplayComponent.h"

#include <gtest/gtest.h>

TEST(ProgramNameDisplay, LinesAreCentredWithLeadingBlanksForASixteenCharacterDisplay)
{
    struct Case
    {
        juce::String text;
        int blanks;
    };
    const Case cases[] = {
        { "", 8 },
        { "Prog 001", 4 },
        { "Hello", 5 },             // 8 - 2.5 truncates to 5
        { "Preset 200", 3 },
        { "Prog ---", 4 },
        { "Twelve chars", 2 },
        { "ABCDEFGHIJKLMNO", 0 },   // 8 - 7.5 truncates to 0
        { "----------------", 0 },
        { "ABCDEFGHIJKLMNOPQ", 0 }, // never negative
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // "Prog 001" has 8 characters, so it gets 8 − 4 = 4 blanks.
        EXPECT_EQ(ProgramNameDisplayComponent::padToCentre(c.text), juce::String::repeatedString(" ", c.blanks) + c.text);
    }

    ProgramNameDisplayComponent display;
    display.setText("Prog 001", "");
    EXPECT_EQ(display.getFirstLine(), "    Prog 001");
    // An empty second line comes back as eight blanks, as in the empty case above.
    EXPECT_EQ(display.getSecondLine(), "        ");
}
