#pragma once

#include "data/TuningInformation.h"

namespace x52718_data
{
using TuneOctInformation = TuningInformation;
} // namespace x52718_data
