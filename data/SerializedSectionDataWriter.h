#pragma once

#include "data/SerializedData.h"

#include <juce_core/juce_core.h>

#include <string>

namespace data
{
// Builds one container at the end of a SerializedData: construct, addSection for each
// section in order, finish with the container tag, then destroy. Destruction trims the block
// to the bytes written.
class SerializedSectionDataWriter
{
public:
    explicit SerializedSectionDataWriter(SerializedData& target);
    virtual ~SerializedSectionDataWriter() = default;

    void addSection(const std::string& tag, const juce::MemoryBlock& data);
    void finish(const std::string& tag);

private:
    juce::MemoryOutputStream stream;
    juce::int64 startPosition = 0;
    juce::uint32 dataSize = 0;
    juce::uint32 sectionCount = 0;
};
} // namespace data
