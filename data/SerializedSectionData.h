#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace data
{
// One section as read back from a container.
class SerializedSectionData
{
public:
    std::string tag;
    juce::uint32 reserved1 = 0;
    juce::uint32 reserved2 = 0;
    juce::uint32 reserved3 = 0;
    juce::MemoryBlock data;
};
} // namespace data
