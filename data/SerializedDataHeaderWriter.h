#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace data
{
// Writes one 32-byte header (container or section) at the stream's position.
//
// Layout, little-endian: tag (8 bytes, NUL-padded), header size 32 (u16), data size (u32),
// three reserved u16, count (i32), reserved u32, then 0xFF fill up to 32 bytes.
// A tag of nine characters keeps its ninth in the first reserved 16-bit field, which is
// otherwise always 0, so that it reads back whole.
class SerializedDataHeaderWriter
{
public:
    explicit SerializedDataHeaderWriter(juce::OutputStream& target) : stream(target) {}
    virtual ~SerializedDataHeaderWriter() = default;

    void write();

    std::string tag;
    juce::int32 count = 0;
    juce::uint32 dataSize = 0;
    juce::uint32 reserved = 0;
    juce::uint16 reserved1 = 0;
    juce::uint16 reserved2 = 0;
    juce::uint16 reserved3 = 0;

    static constexpr int headerSize = 32;

private:
    juce::OutputStream& stream;
};
} // namespace data
