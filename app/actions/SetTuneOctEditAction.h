#pragma once

#include "app/CurrentTuneOctData.h"
#include "app/actions/SetTuneEditAction.h"

namespace x52718_action
{
using SetTuneOctEditAction = SetTuneEditAction<x52718_data::CurrentTuneOctData>;
} // namespace x52718_action
