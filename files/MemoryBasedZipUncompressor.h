#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

// Reads a zip archive's central directory and inflates every entry into memory, where the
// container reader looks them up by exact name.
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
    virtual ~MemoryBasedZipUncompressor() = default;

    int getNumEntries() const noexcept { return entries.size(); }

    // Inflates every entry; fails on a folder entry, on an entry or archive beyond the caps, and
    // on entries whose stored bytes overlap (they add up to more than the archive holds). Records
    // that name the same local entry alike are inflated once.
    juce::Result uncompressAllEntries();

    // The bytes of the entry of exactly this name, or nullptr.
    const juce::MemoryBlock* getEntryData(const juce::String& name) const;

private:
    void readDirectory();
    std::unique_ptr<juce::InputStream> openEntry(const ZipEntryHolder& entry);

    juce::OwnedArray<ZipEntryHolder> entries;
    std::unique_ptr<juce::InputStream> createArchiveStream() const;

    juce::MemoryBlock archiveBytes;
    // Records that name one local entry alike share its bytes.
    std::map<juce::String, std::shared_ptr<const juce::MemoryBlock>> uncompressedEntries;
};
