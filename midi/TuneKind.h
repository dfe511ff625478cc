#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningKind.h"

namespace x52718_midi
{
// The exchanges are written once over the tuning kind of the model; its names, here too.
using x52718_data::forKind;
using x52718_data::libraryTunings;
using x52718_data::TuneKind;
using x52718_data::TuneRecord;
} // namespace x52718_midi
