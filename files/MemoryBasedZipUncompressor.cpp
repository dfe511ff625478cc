/*
 * Loads a zip archive into memory once, from a file or a block, and lists its central directory as
 * entries, each also indexed by the first entry of its exact name. Reading an entry opens a
 * ZipInputStream over its stored bytes, found through its local header. When the entry is
 * compressed, that stream is buffered and inflated. The result is cached per Source, so records
 * that name the same local entry, method and sizes share one inflation. checkEntries and
 * uncompressAllEntries walk every record against the size caps, and uncompressAllEntries also
 * inflates each one and compares its CRC-32.
 */
#include "files/MemoryBasedZipUncompressor.h"

#include "base/Utf8Text.h"
#include "files/MemoryBasedZipBuilder.h"
#include "files/ZipSignatures.h"
#include "platform/RegularFile.h"

#include <set>

namespace
{
// Fixed byte sizes of the end record, central record and local header; the search range is how far
// before the end record's minimum position the search goes.
constexpr int endRecordSize = 22;
constexpr int endRecordSearchRange = 1024;
constexpr int centralRecordSize = 46;
constexpr int localHeaderSize = 30;

// Zip fields are little-endian whatever the host's byte order.
juce::uint16 read16(const juce::uint8* p) { return juce::ByteOrder::littleEndianShort(p); }
juce::uint32 read32(const juce::uint8* p) { return juce::ByteOrder::littleEndianInt(p); }

// What an entry inflates to: its declared size when compressed, its stored bytes when not.
juce::int64 lengthOf(const MemoryBasedZipUncompressor::ZipEntryHolder& entry)
{
    // Entries flagged as not compressed are copied as they are stored, so their stored size is
    // their length.
    return entry.compressed ? entry.uncompressedSize : entry.compressedSize;
}
} // namespace

//==============================================================================
MemoryBasedZipUncompressor::ZipInputStream::ZipInputStream(MemoryBasedZipUncompressor& o, const ZipEntryHolder& e)
    : owner(o), entry(e)
{
    // Each stream reads through its own MemoryInputStream over the shared archive bytes, so two
    // open entries keep separate positions.
    input = owner.createArchiveStream();

    // The stored bytes begin after the fixed header plus its name and extra field, whose lengths
    // sit at offsets 26 and 28. For example, a 12-byte name with 4 extra bytes gives 30 + 12 + 4 =
    // 46. A header that is missing or unreadable leaves headerSize at 0, and the stream then reads
    // as empty.
    juce::uint8 header[localHeaderSize];
    if (input->setPosition(entry.localHeaderOffset)
        && input->read(header, localHeaderSize) == localHeaderSize
        && read32(header) == zip_signature::localHeader)
        headerSize = localHeaderSize + read16(header + 26) + read16(header + 28);
}

juce::int64 MemoryBasedZipUncompressor::ZipInputStream::getTotalLength() { return entry.compressedSize; }

bool MemoryBasedZipUncompressor::ZipInputStream::isExhausted()
{
    // A stream whose local header was not found counts as exhausted from the start.
    return headerSize == 0 || position >= (juce::int64) entry.compressedSize;
}

int MemoryBasedZipUncompressor::ZipInputStream::read(void* destBuffer, int maxBytesToRead)
{
    if (headerSize == 0 || maxBytesToRead <= 0)
        return 0;

    // Reads are clamped to the entry's stored bytes. For example, with compressedSize 100 and
    // position 90, a request for 32 bytes reads 10. At or past the end, left is 0 or less, so
    // nothing is read.
    const auto left = (juce::int64) entry.compressedSize - position;
    const auto wanted = (int) std::min((juce::int64) maxBytesToRead, std::max((juce::int64) 0, left));
    // The position is set again before every read, so a setPosition call between reads takes
    // effect.
    if (wanted == 0 || ! input->setPosition((juce::int64) entry.localHeaderOffset + headerSize + position))
        return 0;

    const auto got = input->read(destBuffer, wanted);
    if (got > 0)
        position += got;
    return std::max(got, 0);
}

juce::int64 MemoryBasedZipUncompressor::ZipInputStream::getPosition() { return position; }

bool MemoryBasedZipUncompressor::ZipInputStream::setPosition(juce::int64 newPosition)
{
    // Any target is clamped into 0..compressedSize and reported as reached.
    position = juce::jlimit((juce::int64) 0, (juce::int64) entry.compressedSize, newPosition);
    return true;
}

//==============================================================================
MemoryBasedZipUncompressor::MemoryBasedZipUncompressor(const juce::File& archive)
{
    // Only a regular file, and no more of it than the cap: a larger one is not kept at all.
    if (platform::readRegularFile(archive, (size_t) maxArchiveSize, archiveBytes) != platform::FileRead::read)
        return;
    // Nothing is listed when the file is not a regular file, cannot be read, or exceeds
    // maxArchiveSize.
    readDirectory();
}

MemoryBasedZipUncompressor::MemoryBasedZipUncompressor(const juce::MemoryBlock& archive)
{
    // An oversized block is not copied, so the uncompressor reads as empty.
    if (archive.getSize() > (size_t) maxArchiveSize)
        return;
    archiveBytes = archive;
    readDirectory();
}

std::unique_ptr<juce::InputStream> MemoryBasedZipUncompressor::createArchiveStream() const
{
    return std::make_unique<juce::MemoryInputStream>(archiveBytes, false);
}

void MemoryBasedZipUncompressor::readDirectory()
{
    const auto in = createArchiveStream();
    const auto fileLength = in->getTotalLength();
    // A file shorter than one end record cannot hold one.
    if (fileLength < endRecordSize || fileLength > maxArchiveSize)
        return;

    // The end record must begin within the last 1024 + 22 bytes; search from the end backwards.
    const auto tailLength = (int) std::min(fileLength, (juce::int64) (endRecordSearchRange + endRecordSize));
    juce::HeapBlock<juce::uint8> tail((size_t) tailLength);
    if (! in->setPosition(fileLength - tailLength) || in->read(tail, tailLength) != tailLength)
        return;

    const juce::uint8* endRecord = nullptr;
    // The last match is taken, so a signature pattern inside a trailing comment can be picked in
    // place of the real record.
    for (int pos = tailLength - endRecordSize; pos >= 0; --pos)
    {
        if (read32(tail + pos) == zip_signature::endRecord)
        {
            endRecord = tail + pos;
            break;
        }
    }
    if (endRecord == nullptr)
        return;

    const int numEntries = read16(endRecord + 10);
    // The offset goes through int32, so a value with the top bit set becomes negative and is
    // refused along with offsets past the file.
    const auto directoryOffset = (juce::int64) (juce::int32) read32(endRecord + 16);
    if (directoryOffset < 0 || directoryOffset >= fileLength || numEntries == 0)
        return;

    // Everything from the directory to the file's end is read, end record included; the loop below
    // bounds each record against this size.
    const auto directorySize = (size_t) (fileLength - directoryOffset);
    juce::HeapBlock<juce::uint8> directory(directorySize);
    if (! in->setPosition(directoryOffset) || in->read(directory, (int) directorySize) != (int) directorySize)
        return;

    size_t pos = 0;
    // Parsing stops at the record count, or when fewer than 46 bytes remain for a fixed record.
    for (int i = 0; i < numEntries && directorySize - pos >= (size_t) centralRecordSize; ++i)
    {
        const auto* record = directory + pos;
        const size_t nameLength = read16(record + 28);
        // A name running past the directory ends the listing; the entries already read are kept.
        if (directorySize - pos - centralRecordSize < nameLength)
            break;

        auto* entry = entries.add(new ZipEntryHolder());
        if (! data::utf8::decode(record + centralRecordSize, nameLength, entry->entryName))
        {
            // One undecodable name empties both the list and the name map, so the archive reads as
            // having no entries.
            firstOfName.clear();
            entries.clear();
            return;
        }
        // Any nonzero method is treated as compressed and later read through the deflate
        // decompressor.
        entry->compressed = read16(record + 10) != 0;
        entry->compressedSize = read32(record + 20);
        entry->uncompressedSize = read32(record + 24);
        entry->localHeaderOffset = read32(record + 42);
        entry->checksum = read32(record + 16);
        // emplace keeps the first entry of a name, so later duplicates stay in entries but are
        // never found by name.
        firstOfName.emplace(entry->entryName, entry);

        // The next record follows this one's name, extra field and comment, whose lengths are at
        // offsets 28, 30 and 32.
        pos += centralRecordSize + nameLength + read16(record + 30) + read16(record + 32);
        if (pos > directorySize)
            break;
    }
}

std::unique_ptr<juce::InputStream> MemoryBasedZipUncompressor::openEntry(const ZipEntryHolder& entry)
{
    auto stream = std::make_unique<ZipInputStream>(*this, entry);
    if (! entry.compressed)
        return stream;

    // The buffer fits small entries and is capped for large ones. For example, 100 bytes gives
    // 100, 1 MB gives 32768, and 0 gives 32.
    const int bufferSize = (int) juce::jlimit((juce::uint32) 32, (juce::uint32) 32768, entry.uncompressedSize);
    auto* buffered = new juce::BufferedInputStream(stream.release(), bufferSize, true);
    return std::make_unique<juce::GZIPDecompressorInputStream>(buffered, true,
                                                               juce::GZIPDecompressorInputStream::deflateFormat,
                                                               (juce::int64) entry.uncompressedSize);
}

MemoryBasedZipUncompressor::Source MemoryBasedZipUncompressor::sourceOf(const ZipEntryHolder& entry)
{
    return Source { entry.localHeaderOffset, entry.compressed, entry.compressedSize, entry.uncompressedSize };
}

juce::Result MemoryBasedZipUncompressor::checkEntries()
{
    return walkEntries(false);
}

juce::Result MemoryBasedZipUncompressor::uncompressAllEntries()
{
    return walkEntries(true);
}

juce::Result MemoryBasedZipUncompressor::walkEntries(bool inflateEach)
{
    // In a sound archive every entry's stored bytes are its own, so together they fit in the file.
    // Records that name one local entry alike share what it inflates to; stored bytes that still
    // add up to more than the file overlap, and would be inflated again for each record.
    std::set<Source> sources;
    // Only distinct sources add their stored size, so a record repeating one local entry is not
    // counted twice.
    juce::int64 stored = 0;
    for (const auto* entry : entries)
        if (sources.insert(sourceOf(*entry)).second)
            stored += entry->compressedSize;
    if (stored > (juce::int64) archiveBytes.getSize())
        return juce::Result::fail("Entries overlap");

    juce::int64 total = 0;
    for (const auto* entry : entries)
    {
        // Any name ending in '/' fails the whole walk.
        if (entry->entryName.endsWithChar('/'))
            return juce::Result::fail("Folder entry is not supported: " + entry->entryName);

        // The declared length bounds what is read, so an entry that inflates to more than it
        // declares cannot grow beyond the caps either. Nothing is preallocated from it.
        const auto length = lengthOf(*entry);
        // The running total catches an archive whose entries each fit maxEntrySize but together
        // exceed maxArchiveSize.
        total += length;
        if (length > maxEntrySize || entry->compressedSize > maxEntrySize || total > maxArchiveSize)
            return juce::Result::fail("Entry is too large: " + entry->entryName);

        if (inflateEach && ! matches(inflate(*entry), *entry))
            return juce::Result::fail("Entry is damaged: " + entry->entryName);
    }
    return juce::Result::ok();
}

const MemoryBasedZipUncompressor::Inflated& MemoryBasedZipUncompressor::inflate(const ZipEntryHolder& entry)
{
    // The slot is created before inflating, so a failed or short inflation is cached as well;
    // later calls with the same source return that result without reading again.
    const auto [found, added] = inflatedBySource.try_emplace(sourceOf(entry));
    if (! added)
        return found->second;

    // The checksum is taken as the bytes arrive; a stream that ends before the declared length
    // keeps no bytes.
    const auto length = lengthOf(entry);
    auto block = std::make_shared<juce::MemoryBlock>();
    juce::uint32 checksum = 0;
    juce::int64 done = 0;
    {
        juce::MemoryOutputStream out(*block, false);
        auto stream = openEntry(entry);
        char buffer[32768];
        while (done < length)
        {
            // Reading never goes past the declared length, so extra inflated bytes are ignored and
            // never stored.
            const auto got = stream->read(buffer, (int) std::min((juce::int64) sizeof(buffer), length - done));
            if (got <= 0)
                break;
            out.write(buffer, (size_t) got);
            checksum = MemoryBasedZipBuilder::updateCrc32(checksum, buffer, (size_t) got);
            done += got;
        }
    }
    // The checksum is kept even when bytes are dropped; matches still fails because bytes stays
    // null.
    found->second.checksum = checksum;
    if (done == length)
        found->second.bytes = std::move(block);
    return found->second;
}

bool MemoryBasedZipUncompressor::matches(const Inflated& inflated, const ZipEntryHolder& entry)
{
    return inflated.bytes != nullptr && inflated.checksum == entry.checksum;
}

const MemoryBasedZipUncompressor::ZipEntryHolder* MemoryBasedZipUncompressor::find(const juce::String& name) const
{
    const auto found = firstOfName.find(name);
    return found != firstOfName.end() ? found->second : nullptr;
}

MemoryBasedZipUncompressor::Entry MemoryBasedZipUncompressor::readEntry(const juce::String& name, juce::int64 maxBytes)
{
    const auto* entry = find(name);
    if (entry == nullptr)
        return {};
    // The caller's limit cannot raise the cap. An oversized entry is refused before anything is
    // inflated.
    if (lengthOf(*entry) > std::min(maxBytes, maxEntrySize))
        return { EntryState::tooLarge };
    const auto& bytes = inflate(*entry);
    if (! matches(bytes, *entry))
        return { EntryState::damaged };
    return { EntryState::read, bytes.bytes.get() };
}

const juce::MemoryBlock* MemoryBasedZipUncompressor::getEntryData(const juce::String& name) const
{
    const auto* entry = find(name);
    if (entry == nullptr)
        return nullptr;
    // Only a cached inflation is looked at; this never inflates, so it returns nullptr until
    // readEntry or uncompressAllEntries has run for that source.
    const auto found = inflatedBySource.find(sourceOf(*entry));
    return found != inflatedBySource.end() && matches(found->second, *entry) ? found->second.bytes.get() : nullptr;
}
