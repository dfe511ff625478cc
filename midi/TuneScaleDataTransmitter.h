#pragma once

#include "midi/TuneDataTransmitter.h"

namespace x52718_midi
{
using TuneScaleDataTransmitter = TuneDataTransmitter<TuneKind::scale>;
} // namespace x52718_midi
