#pragma once

#include "midi/TransmitCurrentTuneProcess.h"

namespace x52718_midi
{
using TransmitCurrentTuneScaleProcess = TransmitCurrentTuneProcess<TuneKind::scale>;
} // namespace x52718_midi
