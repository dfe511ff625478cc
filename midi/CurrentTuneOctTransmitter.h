#pragma once

#include "midi/CurrentTuneTransmitter.h"

namespace x52718_midi
{
using CurrentTuneOctTransmitter = CurrentTuneTransmitter<TuneKind::octave>;
} // namespace x52718_midi
