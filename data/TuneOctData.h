#pragma once

#include "data/TuningRecord.h"

namespace x52718_data
{
// One user tuning octave: 12 entries, the pitch of each pitch class relative to pitch class 0
// (whole semitones as a 7-bit two's-complement number).
class TuneOctData : public TuningRecord<TuneKind::octave>
{
};
} // namespace x52718_data
