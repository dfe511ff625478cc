#pragma once

#include "midi/TransmitTuneProcess.h"

namespace x52718_midi
{
using TransmitTuneOctProcess = TransmitTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
