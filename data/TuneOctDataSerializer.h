/*
 * Names the tuning serializer instantiated for octave tuning records.
 */
#pragma once

#include "data/TuningDataSerializer.h"

namespace x52718_data
{
class TuneOctData;

using TuneOctDataSerializer = TuningDataSerializer<TuneOctData>;
} // namespace x52718_data
