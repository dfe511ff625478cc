#pragma once

#include "midi/TuneDataReceiver.h"

namespace x52718_midi
{
using TuneScaleDataReceiver = TuneDataReceiver<TuneKind::scale>;
} // namespace x52718_midi
