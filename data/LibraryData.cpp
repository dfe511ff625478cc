/*
 * Holds the library's copy rules, its bounded record lookup and its container entry points, which
 * pass the work to LibraryDataSerializer and LibraryDataDeserializer. Reading goes through a heap
 * copy and then copyEverythingFrom, which adds the spare records and tuning texts on top of the
 * narrower operator=.
 */
#include "data/LibraryData.h"

#include "data/LibraryDataDeserializer.h"
#include "data/LibraryDataSerializer.h"

#include <cstdio>
#include <memory>

namespace x52718_data
{
LibraryData& LibraryData::operator=(const LibraryData& source)
{
    programData = source.programData;
    favoriteData = source.favoriteData;
    // Each tuning is assigned element by element; that assignment carries the binaries and digests
    // but not the information texts.
    for (size_t i = 0; i < tuneScaleData.size(); ++i)
        tuneScaleData[i] = source.tuneScaleData[i];
    for (size_t i = 0; i < tuneOctData.size(); ++i)
        tuneOctData[i] = source.tuneOctData[i];
    return *this;
}

void LibraryData::initialize()
{
    for (auto& program : programData)
        program.resetBinary();
    favoriteData.programNumbers = FavoriteData::defaultProgramNumbers;
    for (auto& scale : tuneScaleData)
        scale.resetBinary();
    for (auto& octave : tuneOctData)
        octave.resetBinary();
}

ProgramData& LibraryData::getProgramData(int index)
{
    // Casting to unsigned folds both bounds into one test: -1 becomes a huge value and, like 200,
    // fails the check and falls through to the spare record.
    if (static_cast<unsigned>(index) < static_cast<unsigned>(programCount))
        return programData[static_cast<size_t>(index)];
    std::printf("Program Number Error: %d\n", index);
    return spareProgramData;
}

TuneScaleData& LibraryData::getTuneScaleData(int index)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(tuneScaleCount))
        return tuneScaleData[static_cast<size_t>(index)];
    std::printf("Tune Scale Number Error: %d\n", index);
    return spareTuneScaleData;
}

TuneOctData& LibraryData::getTuneOctData(int index)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(tuneOctCount))
        return tuneOctData[static_cast<size_t>(index)];
    std::printf("Tune Oct Number Error: %d\n", index);
    return spareTuneOctData;
}

data::SerializedData LibraryData::serialize() const
{
    return LibraryDataSerializer(this).serialize();
}

bool LibraryData::deserialize(const data::SerializedData& source)
{
    // Read into a copy so that a container failing part-way leaves this library untouched.
    auto result = std::make_unique<LibraryData>(*this);
    if (! LibraryDataDeserializer(result.get()).deserialize(source))
        return false;
    // The results are copied in, spares and texts included, only after the whole container has
    // been accepted.
    copyEverythingFrom(*result);
    return true;
}

void LibraryData::copyEverythingFrom(const LibraryData& source)
{
    *this = source;
    // operator= skips the spare program, so it is copied here as a whole.
    spareProgramData = source.spareProgramData;

    // Tuning assignment leaves the texts behind; carry them explicitly.
    for (size_t i = 0; i < tuneScaleData.size(); ++i)
        tuneScaleData[i].information = source.tuneScaleData[i].information;
    for (size_t i = 0; i < tuneOctData.size(); ++i)
        tuneOctData[i].information = source.tuneOctData[i].information;
    // The spare tunings get the same two steps as the array members: assignment for binaries and
    // digests, then the text.
    spareTuneScaleData = source.spareTuneScaleData;
    spareTuneScaleData.information = source.spareTuneScaleData.information;
    spareTuneOctData = source.spareTuneOctData;
    spareTuneOctData.information = source.spareTuneOctData.information;
}
} // namespace x52718_data
