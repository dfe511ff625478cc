#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Collects entries in memory and writes them as one zip archive, every entry deflated.
class MemoryBasedZipBuilder
{
public:
    class DataEntry
    {
    public:
        DataEntry(const juce::String& name, const juce::MemoryBlock& data, const juce::String& storedName);

        juce::String name;
        juce::MemoryBlock data;
        juce::uint64 dataSize = 0;
        int compressionLevel = 5;
        juce::String storedName;
        juce::uint32 compressedSize = 0;
        juce::uint32 localHeaderOffset = 0;
        juce::uint32 checksum = 0;
    };

    MemoryBasedZipBuilder() = default;
    virtual ~MemoryBasedZipBuilder() = default;

    // The stored name is the name written into the archive; empty means the entry's name.
    void addEntry(const juce::String& name, const juce::MemoryBlock& data, const juce::String& storedName = {});

    // Writes the whole archive at the target's position. False when an entry could not be
    // compressed; the target's own write results are the caller's to check.
    bool writeToStream(juce::OutputStream& target);

    // The zip format's CRC-32 (the same as zlib's crc32), continued from a previous value.
    static juce::uint32 updateCrc32(juce::uint32 crc, const void* data, size_t size) noexcept;

private:
    std::vector<DataEntry> entries;
};
