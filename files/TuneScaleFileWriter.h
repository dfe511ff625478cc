#pragma once

#include "files/TuningFileWriter.h"

namespace x52718_file
{
using TuneScaleFileWriter = TuningFileWriter<x52718_data::TuneKind::scale>;
} // namespace x52718_file
