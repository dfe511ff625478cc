#pragma once

#include "data/LibraryData.h"
#include "files/FileWriter.h"

namespace x52718_file
{
// Writes the whole library: favourites, 200 programs, 6 tuning scales and 6 tuning octaves.
class LibraryFileWriter : public file::FileWriter
{
public:
    explicit LibraryFileWriter(const x52718_data::LibraryData* recordToWrite) : file::FileWriter(recordToWrite) {}
    ~LibraryFileWriter() override = default;

    int write(const juce::File& file) override;
};
} // namespace x52718_file
