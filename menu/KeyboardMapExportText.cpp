/*
 * Builds the text of the keyboard map exported with a tuning: a fixed header of Scala map fields,
 * then one mapping line per degree, so every key maps to its own degree.
 */
#include "menu/KeyboardMapExportText.h"

#include <cmath>
#include <cstdio>

namespace x52718_menu
{
juce::String KeyboardMapExportText::build(int mapSize, float firstEntryCents)
{
    // Whole semitones of the first entry move the reference note; the rest tunes its frequency.
    const float semitones = firstEntryCents / 100.0f;
    // The cast truncates toward zero. For 250 cents: 2.5 semitones, reference note 69 - 2 = 67,
    // 440 × 2^(0.5/12) ≈ 452.893 Hz. For -150 cents: whole part -1, note 70, 440 × 2^(-0.5/12) ≈
    // 427.475 Hz.
    const int wholeSemitones = (int) semitones; // toward zero
    const float frequency = 440.0f * std::pow(2.0f, (semitones - (float) wholeSemitones) / 12.0f);
    char frequencyText[64];
    std::snprintf(frequencyText, sizeof(frequencyText), "%0.6f", (double) frequency);

    const juce::String size(mapSize);
    juce::StringArray lines { "! Export keltavine Librarian File",
                              "! Size of map:",
                              size,
                              "! First MIDI note number to retune:",
                              "0",
                              "! Last MIDI note number to retune:",
                              "127",
                              "! Middle note where scale degree 0 is mapped to:",
                              "60",
                              "! Reference note for which frequency is given:",
                              " " + juce::String(69 - wholeSemitones),
                              "! Frequency to tune the above note to (floating point e,g 440.0):",
                              " " + juce::String(frequencyText),
                              "! Scale degree to consider as formal octave:",
                              size,
                              "! Mapping." };
    // One line per degree, so a mapSize of 12 writes degrees 0 to 11.
    for (int degree = 0; degree < mapSize; ++degree)
        lines.add(" " + juce::String(degree));

    return lines.joinIntoString("\r\n") + "\r\n";
}
} // namespace x52718_menu
