#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <tuple>

// Reads a zip archive's central directory and inflates entries into memory, each when it is first
// asked for by its exact name, checked against the CRC-32 and size that its record gives.
class MemoryBasedZipUncompressor
{
public:
    // Real containers are a few hundred KB; anything far beyond that is refused rather than
    // allowed to exhaust memory.
    static constexpr juce::int64 maxEntrySize = 16 * 1024 * 1024;
    static constexpr juce::int64 maxArchiveSize = 64 * 1024 * 1024;

    struct ZipEntryHolder
    {
        juce::String entryName;
        juce::uint32 uncompressedSize = 0;
        juce::uint32 localHeaderOffset = 0;
        juce::uint32 compressedSize = 0;
        bool compressed = false;
        juce::uint32 checksum = 0;
    };

    // The stored bytes of one entry, found through its local header.
    class ZipInputStream : public juce::InputStream
    {
    public:
        ZipInputStream(MemoryBasedZipUncompressor& owner, const ZipEntryHolder& entry);

        juce::int64 getTotalLength() override;
        bool isExhausted() override;
        int read(void* destBuffer, int maxBytesToRead) override;
        juce::int64 getPosition() override;
        bool setPosition(juce::int64 newPosition) override;

    private:
        MemoryBasedZipUncompressor& owner;
        ZipEntryHolder entry;
        juce::int64 position = 0;
        int headerSize = 0;
        std::unique_ptr<juce::InputStream> input;
    };

    // The archive is read into memory once, so that its entries need no file of their own. An
    // archive beyond the cap, or whose directory names an entry with text that is not UTF-8,
    // reads as empty.
    explicit MemoryBasedZipUncompressor(const juce::File& archive);
    // An archive already read into memory, under the same cap.
    explicit MemoryBasedZipUncompressor(const juce::MemoryBlock& archive);
    virtual ~MemoryBasedZipUncompressor() = default;

    int getNumEntries() const noexcept { return entries.size(); }

    // Checks the directory without inflating anything: fails on a folder entry, on an entry or
    // archive beyond the caps, and on entries whose stored bytes overlap (they add up to more than
    // the archive holds).
    juce::Result checkEntries();

    // Checks the directory as checkEntries does, entry by entry, and inflates every entry; also
    // fails at an entry whose bytes do not match its record.
    juce::Result uncompressAllEntries();

    enum class EntryState
    {
        read,
        missing,
        tooLarge, // it would inflate to more than was allowed; nothing was inflated
        damaged,  // its bytes do not match the CRC-32 or the size of its record
    };
    struct Entry
    {
        EntryState state = EntryState::missing;
        const juce::MemoryBlock* bytes = nullptr; // when read; valid while the archive lives
    };

    // The first entry of exactly this name, inflated once, when first asked for. Records that name
    // one local entry alike share what it inflates to.
    Entry readEntry(const juce::String& name, juce::int64 maxBytes = maxEntrySize);
    bool hasEntry(const juce::String& name) const { return find(name) != nullptr; }

    // The bytes of the entry of exactly this name once read and found sound, or nullptr.
    const juce::MemoryBlock* getEntryData(const juce::String& name) const;

private:
    // What a record reads: the same local entry, method and sizes give the same bytes.
    using Source = std::tuple<juce::uint32, bool, juce::uint32, juce::uint32>;
    static Source sourceOf(const ZipEntryHolder& entry);

    struct Inflated
    {
        std::shared_ptr<const juce::MemoryBlock> bytes; // null when the stream ended short
        juce::uint32 checksum = 0;
    };

    void readDirectory();
    juce::Result walkEntries(bool inflate);
    std::unique_ptr<juce::InputStream> openEntry(const ZipEntryHolder& entry);
    const Inflated& inflate(const ZipEntryHolder& entry);
    const ZipEntryHolder* find(const juce::String& name) const;
    static bool matches(const Inflated& inflated, const ZipEntryHolder& entry);

    juce::OwnedArray<ZipEntryHolder> entries;
    std::unique_ptr<juce::InputStream> createArchiveStream() const;

    juce::MemoryBlock archiveBytes;
    std::map<juce::String, const ZipEntryHolder*> firstOfName;
    std::map<Source, Inflated> inflatedBySource;
};
