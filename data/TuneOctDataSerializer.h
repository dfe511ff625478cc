#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class TuneOctData;

class TuneOctDataSerializer
{
public:
    explicit TuneOctDataSerializer(const TuneOctData& source) : tuning(source) {}
    virtual ~TuneOctDataSerializer() = default;

    data::SerializedData serialize() const;

private:
    const TuneOctData& tuning;
};
} // namespace x52718_data
