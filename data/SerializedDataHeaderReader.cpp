/*
 * Decodes one header in the writer's field order, reading each multi-byte value little-endian
 * through JUCE's InputStream. It also restores a ninth tag character from the first reserved
 * field.
 */
#include "data/SerializedDataHeaderReader.h"

namespace data
{
int SerializedDataHeaderReader::read()
{
    const auto start = stream.getPosition();

    char tagField[8] = {};
    if (stream.read(tagField, 8) <= 0)
        return 1;

    size_t length = 0;
    // The tag ends at its first NUL or after all 8 bytes.
    while (length < 8 && tagField[length] != 0)
        ++length;
    tag.assign(tagField, length);

    const auto headerSize = static_cast<juce::uint16>(stream.readShort());
    dataSize = static_cast<juce::uint32>(stream.readInt());
    reserved1 = static_cast<juce::uint16>(stream.readShort());
    reserved2 = static_cast<juce::uint16>(stream.readShort());
    reserved3 = static_cast<juce::uint16>(stream.readShort());
    count = stream.readInt();
    reserved = static_cast<juce::uint32>(stream.readInt());

    // The writer keeps the ninth character of a long tag in the first reserved field.
    if (length == 8 && reserved1 > 0x20 && reserved1 < 0x7F)
        tag.push_back(static_cast<char>(reserved1));

    // Seeking by the stored header size, not by the bytes consumed, skips the fill after the
    // fields.
    stream.setPosition(start + headerSize);
    return 0;
}
} // namespace data
