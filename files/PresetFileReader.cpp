/*
 * Fills a PresetData record from a preset library, given either as a file or as bytes already in
 * memory. Both paths build a ZipLibraryFileReader and pass it to fillFrom. fillFrom resets the
 * record, then takes the library's first information entry and its programs in order.
 */
#include "files/PresetFileReader.h"

#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"

#include <algorithm>

namespace x52718_file
{
int PresetFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    return fillFrom(reader);
}

int PresetFileReader::read(const juce::MemoryBlock& bytes)
{
    ZipLibraryFileReader reader(bytes);
    return fillFrom(reader);
}

int PresetFileReader::fillFrom(ZipLibraryFileReader& reader)
{
    // When the container cannot be read, its code is returned and the record is left exactly as it
    // was.
    if (const auto result = reader.read(); result != FileReadError::NoError)
        return result;

    // The record is cleared before anything is checked. So a library with no information entry
    // still leaves every program reset, with version 0 and 200 programs.
    auto& preset = *static_cast<x52718_data::PresetData*>(record);
    for (auto& program : preset.programData)
        program.resetBinary();
    preset.information = x52718_data::PresetInformation();
    preset.information.Version = 0;
    preset.information.NumOfProg = 200;

    if (reader.presetInformationFiles.empty())
        return FileReadError::PresetInformationMissing;

    preset.information = reader.presetInformationFiles.front().presetInformation;

    // NumOfProg does not limit how many programs are taken.
    const auto programs = std::min(reader.programFiles.size(), preset.programData.size());
    for (size_t i = 0; i < programs; ++i)
    {
        preset.programData[i] = reader.programFiles[i].programData;
        preset.programData[i].updateMd5();
    }
    return FileReadError::NoError;
}
} // namespace x52718_file
