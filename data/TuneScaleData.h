#pragma once

#include "data/TuningRecord.h"

namespace x52718_data
{
// One user tuning scale: 128 entries, the pitch of each MIDI note in semitones above note 0.
class TuneScaleData : public TuningRecord<TuneKind::scale>
{
};
} // namespace x52718_data
