/*
 * Reads a program's display name from 16 fixed bytes of its binary data, stopping at the first 0
 * or non-ASCII byte. For example, the bytes P, a, d, 0 give "Pad", and whatever follows is
 * ignored.
 */
#include "ui/program/ProgramDisplayName.h"

namespace ui
{
juce::String programDisplayName(const x52718_data::ProgramData& program)
{
    constexpr size_t nameOffset = 4, nameLength = 16;
    juce::String name;
    for (size_t i = nameOffset; i < nameOffset + nameLength; ++i)
    {
        const auto byte = program.binary[i];
        if (byte == 0 || byte >= 0x80)
            break;
        name += juce::String::charToString(static_cast<juce::juce_wchar>(byte));
    }
    return name;
}
} // namespace ui
