#include "data/SerializedSectionDataReader.h"

#include "data/SerializedDataHeaderReader.h"
#include "data/SerializedDataHeaderWriter.h"

namespace data
{
SerializedSectionDataReader::SerializedSectionDataReader(const SerializedData& sourceData)
    : stream(sourceData.block, false)
{
}

bool SerializedSectionDataReader::read()
{
    constexpr juce::int64 headerSize = SerializedDataHeaderWriter::headerSize;
    const auto totalLength = stream.getTotalLength();
    const auto containerStart = stream.getPosition();

    // The header reader fills a header cut short with zeros; a container must not be taken
    // from such a remnant (eight bytes of a tag would read as a valid empty container).
    auto wholeHeaderRemains = [this] { return stream.getNumBytesRemaining() >= headerSize; };

    SerializedDataHeaderReader container(stream);
    if (! wholeHeaderRemains() || container.read() != 0)
        return false;

    tag = container.tag;
    reserved1 = container.reserved1;
    reserved2 = container.reserved2;
    reserved3 = container.reserved3;

    // Every section moves the stream on by at least a header, so a huge count ends at the
    // end of the bytes rather than looping.
    for (juce::int32 i = 0; i < container.count; ++i)
    {
        const auto sectionStart = stream.getPosition();
        SerializedDataHeaderReader section(stream);
        if (! wholeHeaderRemains() || section.read() != 0)
            return false;

        if ((section.dataSize & 0x80000000u) != 0
            || static_cast<juce::int64>(section.dataSize) > stream.getNumBytesRemaining())
            return false;

        SerializedSectionData entry;
        entry.tag = section.tag;
        entry.reserved1 = section.reserved1;
        entry.reserved2 = section.reserved2;
        entry.reserved3 = section.reserved3;
        entry.data.setSize(section.dataSize);
        if (section.dataSize > 0
            && stream.read(entry.data.getData(), static_cast<int>(section.dataSize))
                   != static_cast<int>(section.dataSize))
            return false;
        sections.push_back(std::move(entry));

        stream.setPosition(juce::jmin(totalLength, sectionStart + headerSize + section.dataSize));
    }

    stream.setPosition(juce::jmin(totalLength, containerStart + headerSize + container.dataSize));
    return true;
}
} // namespace data
