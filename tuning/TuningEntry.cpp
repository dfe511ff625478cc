#include "tuning/TuningEntry.h"

namespace TuningEditor
{
namespace
{
constexpr int fractionsPerSemitone = 16384;

// 64 to 127 stand for -64 to -1.
int signed7(int byte) noexcept
{
    return byte >= 64 ? byte - 128 : byte;
}
} // namespace

TuningEntry::Shown TuningEntry::read(const juce::uint8* entry, bool octaveMode) noexcept
{
    const int fraction = ((entry[1] & 127) * 128) + (entry[2] & 127);
    const int hundredths = fraction * 100;

    // 811008 = 49.5 cents in 16384ths: from there on the fraction rounds to 50 or more.
    const bool negativeCent = hundredths >= 811008;
    const int roundedCent = (hundredths + fractionsPerSemitone / 2) >> 14;

    Shown shown;
    shown.negativeCent = negativeCent;
    shown.cent = roundedCent - (negativeCent ? 100 : 0);

    const int noteByte = entry[0] & 127;
    const int note = (octaveMode ? signed7(noteByte) : noteByte) + (negativeCent ? 1 : 0);
    shown.note = juce::jlimit(lowestNote(octaveMode), highestNote(octaveMode), note);
    return shown;
}

bool TuningEntry::writeCent(juce::uint8* entry, int cent) noexcept
{
    const bool negativeCent = cent < 0;
    const int positiveCent = negativeCent ? cent + 100 : cent;
    const int fraction = juce::jlimit(0, fractionsPerSemitone - 1, (positiveCent * fractionsPerSemitone + 50) / 100);

    entry[1] = static_cast<juce::uint8>((fraction >> 7) & 127);
    entry[2] = static_cast<juce::uint8>(fraction & 127);
    return negativeCent;
}

void TuningEntry::writeNote(juce::uint8* entry, int note, bool negativeCent, bool octaveMode) noexcept
{
    // The lowest note has no note below it to carry a negative cent value.
    const int shown = octaveMode ? note : (note & 127);
    const int stored = shown - (negativeCent && shown > lowestNote(octaveMode) ? 1 : 0);
    entry[0] = static_cast<juce::uint8>(stored & 127);
}
} // namespace TuningEditor
