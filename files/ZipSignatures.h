#pragma once

#include <juce_core/juce_core.h>

// The zip format's record signatures, as they read as little-endian 32-bit numbers.
namespace zip_signature
{
constexpr juce::uint32 localHeader = 0x04034B50;
constexpr juce::uint32 centralHeader = 0x02014B50;
constexpr juce::uint32 endRecord = 0x06054B50;
} // namespace zip_signature
