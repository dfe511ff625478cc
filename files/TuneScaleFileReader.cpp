#include "files/TuneScaleFileReader.h"

#include "files/FileResultCodes.h"
#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileReader.h"

namespace x52718_file
{
int TuneScaleFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    if (const auto result = reader.read(); result != FileReadError::NoError)
        return result;
    if (reader.tuneScaleFiles.empty())
        return vocabulary::tuneScaleKind.missingCode;

    // Tuning assignment: the binary and its digest; the target's texts stay.
    *static_cast<x52718_data::TuneScaleData*>(record) = reader.tuneScaleFiles.front().tuneScaleData;
    return FileReadError::NoError;
}
} // namespace x52718_file
