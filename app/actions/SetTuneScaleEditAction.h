#pragma once

#include "app/CurrentTuneScaleData.h"
#include "app/actions/SetTuneEditAction.h"

namespace x52718_action
{
using SetTuneScaleEditAction = SetTuneEditAction<x52718_data::CurrentTuneScaleData>;
} // namespace x52718_action
