#pragma once

#include "data/ProgramData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// One live send of the selected program: identity exchange, then the edit-buffer dump and its
// acknowledgement. Runs on the live sender's own thread; nobody shows its texts.
class TransmitCurrentProgramProcess : public CommunicationProcessFrame
{
public:
    TransmitCurrentProgramProcess(juce::Thread& sendingThread, const x52718_data::ProgramData& program);

    int execute() override;

private:
    const x52718_data::ProgramData& program;
};
} // namespace x52718_midi
