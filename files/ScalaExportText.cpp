/*
 * Turns 3-byte tuning entries into Scala scale text: centsOf decodes one entry, and build writes
 * each later note relative to the first, then the period and the first note's own cents.
 */
#include "files/ScalaExportText.h"

#include <cstdio>

namespace x52718_file
{
namespace
{
void appendValueLine(juce::MemoryOutputStream& text, const char* prefix, float value)
{
    char number[64];
    std::snprintf(number, sizeof(number), "%0.6f", static_cast<double>(value));
    text << prefix << number << "\r\n";
}
} // namespace

float ScalaExportText::centsOf(const juce::uint8* entry, bool signedNote)
{
    int semitone = entry[0] & 0x7F;
    // Signed entries map 64..127 to -64..-1; for example, 127 becomes -1 semitone (-100 cents).
    if (signedNote && semitone >= 64)
        semitone -= 128;
    const int fine = (entry[1] & 0x7F) * 128 + (entry[2] & 0x7F);
    // The 14-bit fine part becomes cents rounded half up: fine 16383 gives (1638300 + 8192) >> 14
    // = 100.
    return static_cast<float>(semitone) * 100.0f + static_cast<float>((fine * 100 + 8192) >> 14);
}

juce::MemoryBlock ScalaExportText::build(const juce::uint8* entries, int entryCount, bool signedNotes,
                                         float periodCents, float& firstNoteCents)
{
    juce::MemoryOutputStream text;
    text << "!\r\n Export keltavine Librarian File\r\n" << juce::String(entryCount) << "\r\n!\r\n";

    firstNoteCents = centsOf(entries, signedNotes);
    for (int i = 1; i < entryCount; ++i)
        appendValueLine(text, " ", centsOf(entries + i * 3, signedNotes) - firstNoteCents);
    appendValueLine(text, " ", periodCents);
    appendValueLine(text, "! Offset:", firstNoteCents);
    return text.getMemoryBlock();
}
} // namespace x52718_file
