#pragma once

#include "midi/ReceiveTuneProcess.h"

namespace x52718_midi
{
using ReceiveTuneOctProcess = ReceiveTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
