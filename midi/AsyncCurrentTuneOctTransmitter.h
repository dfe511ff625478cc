#pragma once

#include "midi/AsyncCurrentTuneTransmitter.h"

namespace x52718_midi
{
using AsyncCurrentTuneOctTransmitter = AsyncCurrentTuneTransmitter<TuneKind::octave>;
} // namespace x52718_midi
