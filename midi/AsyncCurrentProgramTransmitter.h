#pragma once

#include "data/ProgramData.h"
#include "midi/AsyncCurrentDataTransmitter.h"
#include "midi/TransmitCurrentProgramProcess.h"

namespace x52718_midi
{
// Sends the selected program to the instrument's edit buffer on the thread "AsyncCurrentProgramTransmitter".
class AsyncCurrentProgramTransmitter
    : public AsyncCurrentDataTransmitter<x52718_data::ProgramData, TransmitCurrentProgramProcess>
{
public:
    explicit AsyncCurrentProgramTransmitter(std::mutex& exchangeLockToUse)
        : AsyncCurrentDataTransmitter("AsyncCurrentProgramTransmitter", exchangeLockToUse)
    {
    }
};
} // namespace x52718_midi
