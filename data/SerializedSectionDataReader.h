#pragma once

#include "data/SerializedData.h"
#include "data/SerializedSectionData.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace data
{
// Parses one container from the start of a SerializedData. The bytes may come from a file
// or the clipboard, so every size is checked against what remains before it is used.
class SerializedSectionDataReader
{
public:
    explicit SerializedSectionDataReader(const SerializedData& source);
    // The reader keeps a reference to its source, so a temporary one would dangle.
    explicit SerializedSectionDataReader(SerializedData&&) = delete;
    virtual ~SerializedSectionDataReader() = default;

    // False when the container header or a section header is not whole, or a section's data
    // is shorter than its declared size.
    bool read();

    const std::string& getTag() const noexcept { return tag; }
    const std::vector<SerializedSectionData>& getSections() const noexcept { return sections; }
    juce::uint32 getReserved1() const noexcept { return reserved1; }
    juce::uint32 getReserved2() const noexcept { return reserved2; }
    juce::uint32 getReserved3() const noexcept { return reserved3; }

private:
    juce::MemoryInputStream stream;
    std::vector<SerializedSectionData> sections;
    std::string tag;
    juce::uint32 reserved1 = 0;
    juce::uint32 reserved2 = 0;
    juce::uint32 reserved3 = 0;
};
} // namespace data
