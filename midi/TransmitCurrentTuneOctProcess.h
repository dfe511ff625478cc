#pragma once

#include "midi/TransmitCurrentTuneProcess.h"

namespace x52718_midi
{
using TransmitCurrentTuneOctProcess = TransmitCurrentTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
