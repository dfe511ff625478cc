#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <string>

namespace x52718_file
{
// One 32-byte chunk header of the older editor's all-data file (little-endian, the layout of a
// section header of the sectioned container).
class TonewrightFileHeaderReaderWriter
{
public:
    static constexpr int headerBytes = 32;
    static constexpr int tagBytes = 8;

    TonewrightFileHeaderReaderWriter() = default;
    virtual ~TonewrightFileHeaderReaderWriter() = default;

    // Reads a header at the stream's position and leaves the stream at the header's start plus
    // the header size read. 0 on success, 1 when not one byte of the tag could be read. Fields
    // the stream can no longer supply read as 0.
    int readHeader(juce::InputStream& stream);

    // True only when all eight tag bytes equal expected.
    bool hasTag(const char* expected) const;

    std::string tag;
    juce::uint32 count = 0;
    juce::uint32 dataSize = 0;
    juce::uint32 aux32 = 0;
    std::array<juce::uint16, 3> aux16 {};
};
} // namespace x52718_file
