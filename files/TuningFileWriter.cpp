/*
 * Writes the writer's tuning record, scale or octave by the template kind, as a one-item library
 * container without favourites.
 */
#include "files/TuningFileWriter.h"

#include "files/ZipLibraryFileWriter.h"

namespace x52718_file
{
template <x52718_data::TuneKind kind>
int TuningFileWriter<kind>::write(const juce::File& file)
{
    ZipLibraryFileWriter writer;
    const auto& tuning = *static_cast<const Record*>(record);
    // Chosen at compile time, so each instantiation only calls the add method whose parameter type
    // matches its record.
    if constexpr (kind == x52718_data::TuneKind::scale)
        writer.addTuneScaleData(tuning);
    else
        writer.addTuneOctData(tuning);
    return writer.writeToFileWithoutFavorites(file);
}

template class TuningFileWriter<x52718_data::TuneKind::scale>;
template class TuningFileWriter<x52718_data::TuneKind::octave>;
} // namespace x52718_file
