#pragma once

#include "midi/CurrentTuneTransmitter.h"

namespace x52718_midi
{
using CurrentTuneScaleTransmitter = CurrentTuneTransmitter<TuneKind::scale>;
} // namespace x52718_midi
