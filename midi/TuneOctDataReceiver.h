#pragma once

#include "midi/MidiCommunicationTask.h"
#include "data/TuneOctData.h"

namespace x52718_midi
{
// Asks for one user tuning octave; only a dump of the slot asked for answers it.
class TuneOctDataReceiver : public MidiCommunicationTask
{
public:
    TuneOctDataReceiver(CQVWMidi& midi, int channel);

    // 0 with tuneOctData's binary replaced, 5 (refused), 8 (malformed) or 3.
    int receive(const int& slot);

    x52718_data::TuneOctData tuneOctData;
};
} // namespace x52718_midi
