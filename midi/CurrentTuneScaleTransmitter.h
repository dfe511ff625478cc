#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/TuneScaleData.h"

namespace x52718_midi
{
// Sends a tuning scale to the instrument's edit buffer.
class CurrentTuneScaleTransmitter : public MidiCommunicationTask
{
public:
    CurrentTuneScaleTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const x52718_data::TuneScaleData& scale);
};
} // namespace x52718_midi
