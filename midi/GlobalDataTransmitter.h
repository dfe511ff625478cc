#pragma once

#include "midi/MidiCommunicationTask.h"

namespace x52718_midi
{
// Writes the instrument's 96 bytes of global data.
class GlobalDataTransmitter : public MidiCommunicationTask
{
public:
    GlobalDataTransmitter(CQVWMidi& midi, int channel);

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const juce::MemoryBlock& globalData);
};
} // namespace x52718_midi
