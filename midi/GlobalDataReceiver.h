#pragma once

#include "midi/MidiCommunicationTask.h"

namespace x52718_midi
{
// Asks for the instrument's global data (96 bytes, the favourites at 64 to 71).
class GlobalDataReceiver : public MidiCommunicationTask
{
public:
    GlobalDataReceiver(CQVWMidi& midi, int channel);

    // 0 with globalData filled, 5 (refused), 8 (malformed) or 3.
    int receive();

    juce::MemoryBlock globalData;
};
} // namespace x52718_midi
