#pragma once

#include "app/actions/SetTuneDataAction.h"
#include "data/TuneScaleData.h"

namespace x52718_action
{
using SetTuneScaleDataAction = SetTuneDataAction<x52718_data::TuneScaleData>;
} // namespace x52718_action
