#pragma once

#include "data/LibraryData.h"
#include "files/FileReader.h"

namespace x52718_file
{
// Reads a library file: favourites, programs and the tunings' binaries.
class LibraryFileReader : public file::FileReader
{
public:
    explicit LibraryFileReader(x52718_data::LibraryData* recordToFill) : file::FileReader(recordToFill) {}
    ~LibraryFileReader() override = default;

    int read(const juce::File& file) override;
};
} // namespace x52718_file
