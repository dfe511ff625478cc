#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class TuneScaleData;

class TuneScaleDataSerializer
{
public:
    explicit TuneScaleDataSerializer(const TuneScaleData& source) : tuning(source) {}
    virtual ~TuneScaleDataSerializer() = default;

    data::SerializedData serialize() const;

private:
    const TuneScaleData& tuning;
};
} // namespace x52718_data
