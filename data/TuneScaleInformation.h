#pragma once

#include "data/TuningInformation.h"

namespace x52718_data
{
using TuneScaleInformation = TuningInformation;
} // namespace x52718_data
