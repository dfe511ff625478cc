#pragma once

#include "data/InformationRecordContainer.h"
#include "data/SerializedData.h"

namespace x52718_data
{
// Writes a tuning record (scale or octave) as its container of binary and information.
template <typename Record>
class TuningDataSerializer
{
public:
    explicit TuningDataSerializer(const Record& source) : tuning(source) {}
    virtual ~TuningDataSerializer() = default;

    data::SerializedData serialize() const { return InformationRecordContainer::write(tuning, Record::containerTags()); }

private:
    const Record& tuning;
};
} // namespace x52718_data
