#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/TuneScaleData.h"

namespace x52718_midi
{
// Writes one user tuning scale into the instrument's memory.
class TuneScaleDataTransmitter : public MidiCommunicationTask
{
public:
    TuneScaleDataTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const uint8_t& slot, const x52718_data::TuneScaleData& scale);
};
} // namespace x52718_midi
