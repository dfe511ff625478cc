/*
 * Appends one container to a block. The constructor reserves a 32-byte header slot filled with
 * 0xFF. addSection writes each section's header and bytes after that slot and totals their sizes.
 * finish seeks back to write the real container header into the slot, then returns to the end.
 */
#include "data/SerializedSectionDataWriter.h"

#include "data/SerializedDataHeaderWriter.h"

namespace data
{
SerializedSectionDataWriter::SerializedSectionDataWriter(SerializedData& targetData)
    : stream(targetData.block, true)
{
    startPosition = stream.getPosition();
    stream.writeRepeatedByte(static_cast<juce::uint8>(0xFF), SerializedDataHeaderWriter::headerSize);
}

void SerializedSectionDataWriter::addSection(const std::string& tag, const juce::MemoryBlock& data)
{
    SerializedDataHeaderWriter header(stream);
    header.tag = tag;
    header.dataSize = static_cast<juce::uint32>(data.getSize());
    header.count = 1;
    header.write();

    if (data.getSize() > 0)
        stream.write(data.getData(), data.getSize());

    // The container's data size excludes its own header: sections of 448 and 100 bytes give 32 +
    // 448 + 32 + 100 = 612.
    dataSize += static_cast<juce::uint32>(SerializedDataHeaderWriter::headerSize + data.getSize());
    ++sectionCount;
}

void SerializedSectionDataWriter::finish(const std::string& tag)
{
    const auto endPosition = stream.getPosition();
    stream.setPosition(startPosition);

    SerializedDataHeaderWriter header(stream);
    header.tag = tag;
    header.dataSize = dataSize;
    header.count = static_cast<juce::int32>(sectionCount);
    header.write();

    stream.setPosition(endPosition);
}
} // namespace data
