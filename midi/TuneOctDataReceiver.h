#pragma once

#include "midi/TuneDataReceiver.h"

namespace x52718_midi
{
using TuneOctDataReceiver = TuneDataReceiver<TuneKind::octave>;
} // namespace x52718_midi
