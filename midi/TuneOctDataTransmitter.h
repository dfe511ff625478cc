#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/TuneOctData.h"

namespace x52718_midi
{
// Writes one user tuning octave into the instrument's memory.
class TuneOctDataTransmitter : public MidiCommunicationTask
{
public:
    TuneOctDataTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const uint8_t& slot, const x52718_data::TuneOctData& octave);
};
} // namespace x52718_midi
