/*
 * Names the tuning serializer instantiated for scale tuning records.
 */
#pragma once

#include "data/TuningDataSerializer.h"

namespace x52718_data
{
class TuneScaleData;

using TuneScaleDataSerializer = TuningDataSerializer<TuneScaleData>;
} // namespace x52718_data
