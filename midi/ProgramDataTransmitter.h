#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/ProgramData.h"

namespace x52718_midi
{
// Writes one program into the instrument's memory.
class ProgramDataTransmitter : public MidiCommunicationTask
{
public:
    ProgramDataTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const int& programNumber, const x52718_data::ProgramData& program);
};
} // namespace x52718_midi
