#pragma once

#include "files/TuningFileReader.h"

namespace x52718_file
{
using TuneScaleFileReader = TuningFileReader<x52718_data::TuneKind::scale>;
} // namespace x52718_file
