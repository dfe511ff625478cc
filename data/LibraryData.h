#pragma once

#include "data/Data.h"
#include "data/FavoriteData.h"
#include "data/ProgramData.h"
#include "data/SerializableData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningKind.h"

#include <array>

namespace x52718_data
{
// The whole library: 200 programs, the favourites, 6 user tuning scales and 6 user tuning
// octaves, plus a spare record of each kind answered for an out-of-range number.
class LibraryData : public data::Data, public data::SerializableData
{
public:
    static constexpr int programCount = 200;
    static constexpr int tuneScaleCount = userSlotCount;
    static constexpr int tuneOctCount = userSlotCount;

    LibraryData() = default;

    // Copies everything, the spare records and every information text included.
    LibraryData(const LibraryData&) = default;

    // Copies the programs whole and the favourites, but only the binaries and digests of the
    // tunings; the spare records and the tunings' texts of the target stay as they are.
    LibraryData& operator=(const LibraryData& source);

    ~LibraryData() override = default;

    // Default binaries and favourites; every information text and the spares stay unchanged.
    void initialize();

    // Within range the record; otherwise the number is printed to standard output and the
    // spare record answered.
    ProgramData& getProgramData(int index);
    TuneScaleData& getTuneScaleData(int index);
    TuneOctData& getTuneOctData(int index);

    data::SerializedData serialize() const override;
    bool deserialize(const data::SerializedData& source) override;

    std::array<ProgramData, programCount> programData;
    FavoriteData favoriteData;
    ProgramData spareProgramData;
    std::array<TuneScaleData, tuneScaleCount> tuneScaleData;
    TuneScaleData spareTuneScaleData;
    std::array<TuneOctData, tuneOctCount> tuneOctData;
    TuneOctData spareTuneOctData;

private:
    void copyEverythingFrom(const LibraryData& source);
};
} // namespace x52718_data
