#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/TuneScaleData.h"

namespace x52718_midi
{
// Asks for one user tuning scale; only a dump of the slot asked for answers it.
class TuneScaleDataReceiver : public MidiCommunicationTask
{
public:
    TuneScaleDataReceiver(CQVWMidi& midi, int channel);

    // 0 with tuneScaleData's binary replaced, 5 (refused), 8 (malformed) or 3.
    int receive(const int& slot);

    x52718_data::TuneScaleData tuneScaleData;
};
} // namespace x52718_midi
