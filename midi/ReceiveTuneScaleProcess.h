#pragma once

#include "midi/ReceiveTuneProcess.h"

namespace x52718_midi
{
using ReceiveTuneScaleProcess = ReceiveTuneProcess<TuneKind::scale>;
} // namespace x52718_midi
