#pragma once

#include "midi/TuneDataTransmitter.h"

namespace x52718_midi
{
using TuneOctDataTransmitter = TuneDataTransmitter<TuneKind::octave>;
} // namespace x52718_midi
