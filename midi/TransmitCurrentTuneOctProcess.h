#pragma once

#include "data/TuneOctData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// One live send of the tuning octave being edited: identity exchange, then the edit-buffer dump and its
// acknowledgement. Runs on the live sender's own thread; nobody shows its texts.
class TransmitCurrentTuneOctProcess : public CommunicationProcessFrame
{
public:
    TransmitCurrentTuneOctProcess(juce::Thread& sendingThread, const x52718_data::TuneOctData& octave);

    int execute() override;

private:
    const x52718_data::TuneOctData& octave;
};
} // namespace x52718_midi
