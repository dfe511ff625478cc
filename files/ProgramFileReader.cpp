/*
 * Copies the first program of a program file's container into the record. A container error is
 * returned as it is. A container with no program gives the program kind's missing code and leaves
 * the record untouched.
 */
#include "files/ProgramFileReader.h"

#include "files/FileResultCodes.h"
#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileReader.h"

namespace x52718_file
{
int ProgramFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    if (const auto result = reader.read(); result != FileReadError::NoError)
        return result;
    if (reader.programFiles.empty())
        return vocabulary::programKind.missingCode;

    *static_cast<x52718_data::ProgramData*>(record) = reader.programFiles.front().programData;
    return FileReadError::NoError;
}
} // namespace x52718_file
