/*
 * Saves the writer's scale tuning record as a library container that holds only that one tuning
 * and no favourite entries.
 */
#include "files/TuneScaleFileWriter.h"

#include "files/ZipLibraryFileWriter.h"

namespace x52718_file
{
int TuneScaleFileWriter::write(const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addTuneScaleData(*static_cast<const x52718_data::TuneScaleData*>(record));
    // The container writer's result code is returned unchanged, so a failed write reaches the
    // caller as a write error code.
    return writer.writeToFileWithoutFavorites(file);
}
} // namespace x52718_file
