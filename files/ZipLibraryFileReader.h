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
// Opens a library container, checks its manifest and loads every item it names into records.
// The per-kind readers take the records they need out of the item lists after read() gave 0.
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
    virtual ~ZipLibraryFileReader() = default;

    // NoError, or the read result code of the first failure.
    int read();

    std::vector<FavoriteFileInformation> favoriteFiles;
    std::vector<ProgramFileInformation> programFiles;
    std::vector<PresetInformationFileInformation> presetInformationFiles;
    std::vector<TuneScaleFileInformation> tuneScaleFiles;
    std::vector<TuneOctFileInformation> tuneOctFiles;

    // The XML documents one read parses may hold this many bytes in all (a real library holds
    // under 200 KB); beyond it the document that passes it reads as one that does not parse.
    static constexpr size_t maxParsedBytes = 8 * 1024 * 1024;

private:
    // The manifest step of read(): 0, 13, 15 or 16.
    int parseFileInformation();
    int loadItems();
    std::unique_ptr<juce::XmlElement> parseEntry(const juce::String& entryName);

    juce::File file;
    MemoryBasedZipUncompressor archive;
    size_t parsedBytes = 0;
};
} // namespace x52718_file
