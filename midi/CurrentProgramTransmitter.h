#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/ProgramData.h"

namespace x52718_midi
{
// Sends a program to the instrument's edit buffer.
class CurrentProgramTransmitter : public MidiCommunicationTask
{
public:
    CurrentProgramTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const x52718_data::ProgramData& program);
};
} // namespace x52718_midi
