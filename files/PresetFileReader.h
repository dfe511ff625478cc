#pragma once

#include "data/PresetData.h"
#include "files/FileReader.h"

namespace x52718_file
{
class ZipLibraryFileReader;

// Reads a preset library: its information and up to 200 programs.
class PresetFileReader : public file::FileReader
{
public:
    explicit PresetFileReader(x52718_data::PresetData* recordToFill) : file::FileReader(recordToFill) {}
    ~PresetFileReader() override = default;

    int read(const juce::File& file) override;
    // The same for a preset library already read into memory.
    int read(const juce::MemoryBlock& bytes);

private:
    int fillFrom(ZipLibraryFileReader& reader);
};
} // namespace x52718_file
