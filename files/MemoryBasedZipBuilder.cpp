#include "files/MemoryBasedZipBuilder.h"

#include <array>

namespace
{
constexpr juce::uint32 localHeaderSignature = 0x04034B50;
constexpr juce::uint32 centralHeaderSignature = 0x02014B50;
constexpr juce::uint32 endRecordSignature = 0x06054B50;
constexpr juce::uint16 versionNeeded = 10;
constexpr juce::uint16 versionMadeBy = 20;
constexpr juce::uint16 methodDeflate = 8;
// Every entry carries 1 January 2013, 00:00:00 so that the same entries give the same bytes.
constexpr juce::uint16 dosTime = 0;
constexpr juce::uint16 dosDate = 16929;
constexpr size_t chunkSize = 2048;

const std::array<juce::uint32, 256>& crcTable()
{
    static const auto table = [] {
        std::array<juce::uint32, 256> t{};
        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// The 24 bytes shared by the local header (offset 4) and the central record (offset 6).
void writeCommonFields(juce::OutputStream& out, const MemoryBasedZipBuilder::DataEntry& entry)
{
    out.writeShort((short) versionNeeded);
    out.writeShort(0); // flags: the UTF-8 name flag stays clear
    out.writeShort((short) methodDeflate);
    out.writeShort((short) dosTime);
    out.writeShort((short) dosDate);
    out.writeInt((int) entry.checksum);
    out.writeInt((int) entry.compressedSize);
    out.writeInt((int) (juce::uint32) entry.dataSize);
    out.writeShort((short) entry.storedName.getNumBytesAsUTF8());
    out.writeShort(0); // extra field length
}

void writeName(juce::OutputStream& out, const juce::String& name)
{
    out.write(name.toRawUTF8(), name.getNumBytesAsUTF8());
}
} // namespace

MemoryBasedZipBuilder::DataEntry::DataEntry(const juce::String& n, const juce::MemoryBlock& d, const juce::String& stored)
    : name(n), data(d), dataSize(d.getSize()), storedName(stored.isNotEmpty() ? stored : n)
{
}

void MemoryBasedZipBuilder::addEntry(const juce::String& name, const juce::MemoryBlock& data, const juce::String& storedName)
{
    entries.emplace_back(name, data, storedName);
}

juce::uint32 MemoryBasedZipBuilder::updateCrc32(juce::uint32 crc, const void* data, size_t size) noexcept
{
    const auto& table = crcTable();
    auto c = crc ^ 0xFFFFFFFFu;
    auto* p = static_cast<const juce::uint8*>(data);
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool MemoryBasedZipBuilder::writeToStream(juce::OutputStream& target)
{
    const auto archiveStart = target.getPosition();

    for (auto& entry : entries)
    {
        juce::MemoryOutputStream compressed(256);
        juce::uint32 crc = 0;
        {
            juce::GZIPCompressorOutputStream compressor(compressed, entry.compressionLevel,
                                                        juce::GZIPCompressorOutputStream::windowBitsRaw);
            auto* bytes = static_cast<const char*>(entry.data.getData());
            for (size_t done = 0; done < entry.data.getSize(); done += chunkSize)
            {
                const auto n = std::min(chunkSize, entry.data.getSize() - done);
                crc = updateCrc32(crc, bytes + done, n);
                if (! compressor.write(bytes + done, n))
                    return false;
            }
            compressor.flush(); // finishes the deflate stream
        }

        entry.checksum = crc;
        entry.compressedSize = (juce::uint32) compressed.getDataSize();
        entry.localHeaderOffset = (juce::uint32) (target.getPosition() - archiveStart);

        target.writeInt((int) localHeaderSignature);
        writeCommonFields(target, entry);
        writeName(target, entry.storedName);
        target.write(compressed.getData(), compressed.getDataSize());
    }

    const auto directoryStart = target.getPosition();
    for (const auto& entry : entries)
    {
        target.writeInt((int) centralHeaderSignature);
        target.writeShort((short) versionMadeBy);
        writeCommonFields(target, entry);
        target.writeShort(0); // comment length
        target.writeShort(0); // disk number start
        target.writeShort(0); // internal attributes
        target.writeInt(0);   // external attributes
        target.writeInt((int) entry.localHeaderOffset);
        writeName(target, entry.storedName);
    }
    const auto directoryEnd = target.getPosition();

    target.writeInt((int) endRecordSignature);
    target.writeShort(0);
    target.writeShort(0);
    target.writeShort((short) entries.size());
    target.writeShort((short) entries.size());
    target.writeInt((int) (directoryEnd - directoryStart));
    target.writeInt((int) (directoryStart - archiveStart));
    target.writeShort(0);
    return true;
}
