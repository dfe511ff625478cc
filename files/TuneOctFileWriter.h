#pragma once

#include "files/TuningFileWriter.h"

namespace x52718_file
{
using TuneOctFileWriter = TuningFileWriter<x52718_data::TuneKind::octave>;
} // namespace x52718_file
