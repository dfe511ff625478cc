#pragma once

#include "data/TuneScaleData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// One live send of the tuning scale being edited: identity exchange, then the edit-buffer dump and its
// acknowledgement. Runs on the live sender's own thread; nobody shows its texts.
class TransmitCurrentTuneScaleProcess : public CommunicationProcessFrame
{
public:
    TransmitCurrentTuneScaleProcess(juce::Thread& sendingThread, const x52718_data::TuneScaleData& scale);

    int execute() override;

private:
    const x52718_data::TuneScaleData& scale;
};
} // namespace x52718_midi
