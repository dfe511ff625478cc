#pragma once

#include "files/TuningFileReader.h"

namespace x52718_file
{
using TuneOctFileReader = TuningFileReader<x52718_data::TuneKind::octave>;
} // namespace x52718_file
