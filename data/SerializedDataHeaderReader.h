#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace data
{
// Reads one 32-byte header at the stream's position and leaves the stream where the data
// begins (header start + the header size read).
class SerializedDataHeaderReader
{
public:
    explicit SerializedDataHeaderReader(juce::InputStream& source) : stream(source) {}
    virtual ~SerializedDataHeaderReader() = default;

    // 0 on success, 1 when not a single byte of the tag could be read. Values the stream can
    // no longer supply read as 0.
    int read();

    std::string tag;
    juce::int32 count = 0;
    juce::uint32 dataSize = 0;
    juce::uint32 reserved = 0;
    juce::uint16 reserved1 = 0;
    juce::uint16 reserved2 = 0;
    juce::uint16 reserved3 = 0;

private:
    juce::InputStream& stream;
};
} // namespace data
