#pragma once

#include "data/FavoriteData.h"
#include "data/PresetInformation.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/MemoryBasedZipUncompressor.h"

#include <vector>

namespace x52718_file
{
namespace vocabulary
{
struct ItemKind;
}

// Opens a library container, checks its manifest and loads every item it names into records;
// only the entries it names are inflated, each checked against its CRC-32. The per-kind readers
// take the records they need out of the item lists after read() gave 0.
class ZipLibraryFileReader
{
public:
    class FavoriteFileInformation
    {
    public:
        juce::String fileName;
        x52718_data::FavoriteData favoriteData;
    };

    class ProgramFileInformation
    {
    public:
        juce::String informationFileName;
        juce::String binaryFileName;
        x52718_data::ProgramData programData;
    };

    class PresetInformationFileInformation
    {
    public:
        juce::String fileName;
        x52718_data::PresetInformation presetInformation;
    };

    class TuneScaleFileInformation
    {
    public:
        juce::String informationFileName;
        juce::String binaryFileName;
        x52718_data::TuneScaleData tuneScaleData;
    };

    class TuneOctFileInformation
    {
    public:
        juce::String informationFileName;
        juce::String binaryFileName;
        x52718_data::TuneOctData tuneOctData;
    };

    // A manifest may list at most this many items of one kind (a library has 200 programs);
    // beyond it the manifest is refused rather than allowed to fill memory with empty items.
    static constexpr size_t maxItemsPerKind = 1000;

    explicit ZipLibraryFileReader(const juce::File& file);
    // A container already read into memory: what read() checks is exactly these bytes.
    explicit ZipLibraryFileReader(const juce::MemoryBlock& bytes);
    virtual ~ZipLibraryFileReader() = default;

    // NoError, or the read result code of the first failure.
    int read();

    std::vector<FavoriteFileInformation> favoriteFiles;
    std::vector<ProgramFileInformation> programFiles;
    std::vector<PresetInformationFileInformation> presetInformationFiles;
    std::vector<TuneScaleFileInformation> tuneScaleFiles;
    std::vector<TuneOctFileInformation> tuneOctFiles;

private:
    // The manifest step of read(): 0, 13, 15 or 16.
    int parseFileInformation();
    int loadItems();
    template <typename Item, typename Record>
    int loadRecords(std::vector<Item>& items, Record Item::*recordOf, const vocabulary::ItemKind& kind);

    // An entry is inflated when first asked for, and no further than the bound of its kind. A
    // damaged one makes the step that asked for it fail, and the read with it.
    MemoryBasedZipUncompressor::Entry readEntry(const juce::String& entryName, size_t maxBytes);
    // Null when the entry is missing, over its bound or damaged, when the read's XML passes its
    // bound with it, or when it does not parse.
    std::unique_ptr<juce::XmlElement> parseEntry(const juce::String& entryName, size_t maxBytes);

    juce::File file; // the default File for bytes given in memory
    MemoryBasedZipUncompressor archive;
    size_t parsedBytes = 0;
    bool foundDamagedEntry = false;
};
} // namespace x52718_file
