#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/TuneOctData.h"

namespace x52718_midi
{
// Sends a tuning octave to the instrument's edit buffer.
class CurrentTuneOctTransmitter : public MidiCommunicationTask
{
public:
    CurrentTuneOctTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const x52718_data::TuneOctData& octave);
};
} // namespace x52718_midi
