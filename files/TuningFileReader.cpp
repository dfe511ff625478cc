/*
 * Reads one tuning of the template's kind out of a library container into the reader's record. The
 * container reader loads every item the manifest names, and the first scale or octave in manifest
 * order is copied over the record. The two helpers pick the matching list and record at compile
 * time, so each instantiation touches only its own kind.
 */
#include "files/TuningFileReader.h"

#include "files/FileResultCodes.h"
#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileReader.h"

namespace x52718_file
{
namespace
{
template <x52718_data::TuneKind kind>
const auto& tuningsRead(const ZipLibraryFileReader& reader)
{
    if constexpr (kind == x52718_data::TuneKind::scale)
        return reader.tuneScaleFiles;
    else
        return reader.tuneOctFiles;
}

template <x52718_data::TuneKind kind>
const auto& firstTuningRead(const ZipLibraryFileReader& reader)
{
    if constexpr (kind == x52718_data::TuneKind::scale)
        return reader.tuneScaleFiles.front().tuneScaleData;
    else
        return reader.tuneOctFiles.front().tuneOctData;
}
} // namespace

template <x52718_data::TuneKind kind>
int TuningFileReader<kind>::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    if (const auto result = reader.read(); result != FileReadError::NoError)
        return result;
    // An empty list gives that kind's missing code, so front() in firstTuningRead is only reached
    // when at least one item was loaded.
    if (tuningsRead<kind>(reader).empty())
        return x52718_data::forKind<kind>(vocabulary::tuneScaleKind, vocabulary::tuneOctKind).missingCode;

    // Tuning assignment: the binary and its digest; the target's texts stay.
    *static_cast<Record*>(record) = firstTuningRead<kind>(reader);
    return FileReadError::NoError;
}

// Both kinds are instantiated here, matching the extern declarations in the header.
template class TuningFileReader<x52718_data::TuneKind::scale>;
template class TuningFileReader<x52718_data::TuneKind::octave>;
} // namespace x52718_file
