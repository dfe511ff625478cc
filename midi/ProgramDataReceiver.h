#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/ProgramData.h"

namespace x52718_midi
{
// Asks for one stored program; only a dump of the number asked for answers it.
class ProgramDataReceiver : public MidiCommunicationTask
{
public:
    ProgramDataReceiver(CQVWMidi& midi, int channel);

    // How often a failed request for a program is repeated at once.
    static constexpr int retries = 5;

    // 0 with programData's binary replaced, 5 (refused), 8 (malformed) or 3.
    int receive(const int& programNumber);

    x52718_data::ProgramData programData;
};
} // namespace x52718_midi
