#include "files/MemoryBasedZipBuilder.h"

#include "files/ZipSignatures.h"

#include <zlib.h>

#include <vector>

namespace
{
constexpr juce::uint16 versionNeeded = 10;
constexpr juce::uint16 versionMadeBy = 20;
constexpr juce::uint16 methodDeflate = 8;
// Every entry carries 1 January 2013, 00:00:00 so that the same entries give the same bytes.
constexpr juce::uint16 dosTime = 0;
constexpr juce::uint16 dosDate = 16929;
// Deflate's settings for every entry: raw deflate (the zip header carries the checksum and sizes),
// zlib's default memory level and strategy.
constexpr int rawWindowBits = -15;
constexpr int memoryLevel = 8;

// One deflate state for a whole archive, reset between entries: a fresh state per entry costs a
// few hundred kilobytes of allocation each, which dominated the time of a save.
class EntryDeflater
{
public:
    explicit EntryDeflater(int level)
    {
        stream.zalloc = nullptr;
        stream.zfree = nullptr;
        stream.opaque = nullptr;
        valid = deflateInit2(&stream, level, Z_DEFLATED, rawWindowBits, memoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
        currentLevel = level;
    }

    ~EntryDeflater()
    {
        if (valid)
            deflateEnd(&stream);
    }

    // Deflates one entry's bytes completely into output; false when zlib refuses.
    bool deflateEntry(const juce::MemoryBlock& data, int level, std::vector<unsigned char>& output)
    {
        if (! valid || deflateReset(&stream) != Z_OK)
            return false;
        if (level != currentLevel)
        {
            if (deflateParams(&stream, level, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;
            currentLevel = level;
        }

        output.resize(deflateBound(&stream, (uLong) data.getSize()));
        stream.next_in = static_cast<Bytef*>(const_cast<void*>(data.getData()));
        stream.avail_in = (uInt) data.getSize();
        stream.next_out = output.data();
        stream.avail_out = (uInt) output.size();
        // The bound guarantees that one call with Z_FINISH completes the stream.
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            return false;
        output.resize(output.size() - stream.avail_out);
        return true;
    }

private:
    z_stream stream {};
    bool valid = false;
    int currentLevel = 0;
    JUCE_DECLARE_NON_COPYABLE(EntryDeflater)
};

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
    auto* bytes = static_cast<const Bytef*>(data);
    // zlib takes lengths as uInt; feed very large blocks in pieces.
    while (size > 0)
    {
        const auto n = (uInt) std::min<size_t>(size, 1u << 30);
        crc = (juce::uint32) crc32((uLong) crc, bytes, n);
        bytes += n;
        size -= n;
    }
    return crc;
}

bool MemoryBasedZipBuilder::writeToStream(juce::OutputStream& target)
{
    const auto archiveStart = target.getPosition();

    EntryDeflater deflater(entries.empty() ? 5 : entries.front().compressionLevel);
    std::vector<unsigned char> compressed;

    for (auto& entry : entries)
    {
        if (! deflater.deflateEntry(entry.data, entry.compressionLevel, compressed))
            return false;

        entry.checksum = updateCrc32(0, entry.data.getData(), entry.data.getSize());
        entry.compressedSize = (juce::uint32) compressed.size();
        entry.localHeaderOffset = (juce::uint32) (target.getPosition() - archiveStart);

        target.writeInt((int) zip_signature::localHeader);
        writeCommonFields(target, entry);
        writeName(target, entry.storedName);
        target.write(compressed.data(), compressed.size());
    }

    const auto directoryStart = target.getPosition();
    for (const auto& entry : entries)
    {
        target.writeInt((int) zip_signature::centralHeader);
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

    target.writeInt((int) zip_signature::endRecord);
    target.writeShort(0);
    target.writeShort(0);
    target.writeShort((short) entries.size());
    target.writeShort((short) entries.size());
    target.writeInt((int) (directoryEnd - directoryStart));
    target.writeInt((int) (directoryStart - archiveStart));
    target.writeShort(0);
    return true;
}
