#pragma once

#include "app/actions/SetTuneDataAction.h"
#include "data/TuneOctData.h"

namespace x52718_action
{
using SetTuneOctDataAction = SetTuneDataAction<x52718_data::TuneOctData>;
} // namespace x52718_action
