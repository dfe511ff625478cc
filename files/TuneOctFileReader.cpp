#include "files/TuneOctFileReader.h"

#include "files/FileResultCodes.h"
#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileReader.h"

namespace x52718_file
{
int TuneOctFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    if (const auto result = reader.read(); result != FileReadError::NoError)
        return result;
    if (reader.tuneOctFiles.empty())
        return vocabulary::tuneOctKind.missingCode;

    // Tuning assignment: the binary and its digest; the target's texts stay.
    *static_cast<x52718_data::TuneOctData*>(record) = reader.tuneOctFiles.front().tuneOctData;
    return FileReadError::NoError;
}
} // namespace x52718_file
