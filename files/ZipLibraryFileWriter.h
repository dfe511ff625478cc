#pragma once

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/MemoryBasedZipBuilder.h"

#include <vector>

namespace x52718_file
{
// Collects the items of one data file and writes them as a library container: one entry per
// binary and per information document, and the manifest "FileInformation.xml" last.
class ZipLibraryFileWriter
{
public:
    class FileInformation
    {
    public:
        explicit FileInformation(const juce::String& n) : name(n) {}
        juce::String name;
    };

    ZipLibraryFileWriter() = default;
    virtual ~ZipLibraryFileWriter() = default;

    void addProgramData(const x52718_data::ProgramData& program);
    void addTuneScaleData(const x52718_data::TuneScaleData& scale);
    void addTuneOctData(const x52718_data::TuneOctData& octave);

    // Adds an XML document entry directly; the favourites and preset information writers add
    // theirs this way and append the entry name to their list.
    void addDocumentEntry(const juce::String& entryName, const juce::XmlElement& document);

    // Build the manifest and the archive in memory and replace the file with it. Return a write
    // result code; the old file survives every failure.
    int writeToFile(const juce::File& file);
    int writeToFileWithoutFavorites(const juce::File& file);

    MemoryBasedZipBuilder archive;
    std::vector<FileInformation> favoriteFiles;
    std::vector<FileInformation> programFiles;
    std::vector<FileInformation> presetInformationFiles;
    std::vector<FileInformation> tuneScaleFiles;
    std::vector<FileInformation> tuneOctFiles;

private:
    int write(const juce::File& file, bool withFavorites);
    std::unique_ptr<juce::XmlElement> createManifest(bool withFavorites) const;
};
} // namespace x52718_file
