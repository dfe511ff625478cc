#pragma once

#include "midi/TransmitTuneProcess.h"

namespace x52718_midi
{
using TransmitTuneScaleProcess = TransmitTuneProcess<TuneKind::scale>;
} // namespace x52718_midi
