/*
 * Decodes the 32-byte chunk header: an 8-byte tag, then the little-endian header size, data size,
 * three 16-bit values, a count and a 32-bit value.
 */
#include "files/TonewrightFileHeaderReaderWriter.h"

#include <cstring>

namespace x52718_file
{
int TonewrightFileHeaderReaderWriter::readHeader(juce::InputStream& stream)
{
    const auto start = stream.getPosition();

    char tagBuffer[tagBytes] = {};
    const int tagRead = stream.read(tagBuffer, tagBytes);
    if (tagRead <= 0)
        return 1;
    // A tag cut short by the end of the stream is kept short, so hasTag rejects it.
    tag.assign(tagBuffer, static_cast<size_t>(tagRead));

    juce::uint8 rest[headerBytes - tagBytes] = {};
    stream.read(rest, static_cast<int>(sizeof(rest)));

    const auto headerSize = juce::ByteOrder::littleEndianShort(rest);
    dataSize = juce::ByteOrder::littleEndianInt(rest + 2);
    aux16[0] = juce::ByteOrder::littleEndianShort(rest + 6);
    aux16[1] = juce::ByteOrder::littleEndianShort(rest + 8);
    aux16[2] = juce::ByteOrder::littleEndianShort(rest + 10);
    count = juce::ByteOrder::littleEndianInt(rest + 12);
    aux32 = juce::ByteOrder::littleEndianInt(rest + 16);

    // Skips by the header size stored in the file, not by headerBytes; callers reposition to the
    // chunk start plus 32 themselves.
    stream.setPosition(start + headerSize);
    return 0;
}

bool TonewrightFileHeaderReaderWriter::hasTag(const char* expected) const
{
    return tag.size() == static_cast<size_t>(tagBytes) && std::memcmp(tag.data(), expected, tagBytes) == 0;
}
} // namespace x52718_file
