#pragma once

#include "midi/AsyncCurrentTuneTransmitter.h"

namespace x52718_midi
{
using AsyncCurrentTuneScaleTransmitter = AsyncCurrentTuneTransmitter<TuneKind::scale>;
} // namespace x52718_midi
