/*
 * Reads a library container through the zip reader and copies what it found into the library
 * record: the first favourites document, then programs, tuning scales and tuning octaves in order.
 * Each list is copied up to the shorter of the file's count and the record's, so extra entries are
 * dropped and slots with no entry keep their initialised values.
 */
#include "files/LibraryFileReader.h"

#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"

#include <algorithm>

namespace x52718_file
{
int LibraryFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    if (const auto result = reader.read(); result != FileReadError::NoError)
        return result;

    auto& library = *static_cast<x52718_data::LibraryData*>(record);
    // The record is reset only after the container read succeeds, so a failed read leaves it
    // untouched; a missing favourites entry fails after the reset.
    library.initialize();
    if (reader.favoriteFiles.empty())
        return FileReadError::FavoriteDataMissing;

    library.favoriteData = reader.favoriteFiles.front().favoriteData;

    const auto programs = std::min(reader.programFiles.size(), library.programData.size());
    for (size_t i = 0; i < programs; ++i)
        library.programData[i] = reader.programFiles[i].programData;

    // Tuning assignment takes the binary and digest only; the library's tuning texts stay.
    const auto scales = std::min(reader.tuneScaleFiles.size(), library.tuneScaleData.size());
    for (size_t i = 0; i < scales; ++i)
        library.tuneScaleData[i] = reader.tuneScaleFiles[i].tuneScaleData;

    const auto octaves = std::min(reader.tuneOctFiles.size(), library.tuneOctData.size());
    for (size_t i = 0; i < octaves; ++i)
        library.tuneOctData[i] = reader.tuneOctFiles[i].tuneOctData;

    return FileReadError::NoError;
}
} // namespace x52718_file
