/*
 * Builds a zip container from the library record: first the favourites document, also listed as a
 * favourite file, then every program, tuning scale and tuning octave in the record's order, and
 * writes it to the given file.
 */
#include "files/LibraryFileWriter.h"

#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileWriter.h"

namespace x52718_file
{
int LibraryFileWriter::write(const juce::File& file)
{
    const auto& library = *static_cast<const x52718_data::LibraryData*>(record);
    ZipLibraryFileWriter writer;

    writer.addDocumentEntry(vocabulary::favoriteEntry, *library.favoriteData.createXml());
    writer.favoriteFiles.emplace_back(vocabulary::favoriteEntry);

    for (const auto& program : library.programData)
        writer.addProgramData(program);
    for (const auto& scale : library.tuneScaleData)
        writer.addTuneScaleData(scale);
    for (const auto& octave : library.tuneOctData)
        writer.addTuneOctData(octave);

    return writer.writeToFile(file);
}
} // namespace x52718_file
