/*
 * Writes the header fields in the order the reader expects, little-endian through JUCE's
 * OutputStream, then pads with 0xFF up to 32 bytes past where the header began.
 */
#include "data/SerializedDataHeaderWriter.h"

namespace data
{
void SerializedDataHeaderWriter::write()
{
    const auto start = stream.getPosition();

    char tagField[8] = {};
    for (size_t i = 0; i < 8 && i < tag.size(); ++i)
        tagField[i] = tag[i];
    stream.write(tagField, 8);

    auto firstReserved = reserved1;
    // A nonzero reserved1 takes precedence over a ninth tag character, and a tag of ten or more
    // characters keeps only its first eight.
    if (tag.size() == 9 && firstReserved == 0)
        firstReserved = static_cast<juce::uint8>(tag[8]);

    stream.writeShort(static_cast<short>(headerSize));
    stream.writeInt(static_cast<int>(dataSize));
    stream.writeShort(static_cast<short>(firstReserved));
    stream.writeShort(static_cast<short>(reserved2));
    stream.writeShort(static_cast<short>(reserved3));
    stream.writeInt(count);
    stream.writeInt(static_cast<int>(reserved));

    // The fields take 28 bytes, so four 0xFF bytes complete the 32.
    while (stream.getPosition() < start + headerSize)
        stream.writeByte(static_cast<char>(0xFF));
}
} // namespace data
