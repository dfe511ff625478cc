#pragma once

#include "data/TuneOctData.h"
#include "midi/AsyncCurrentDataTransmitter.h"
#include "midi/TransmitCurrentTuneOctProcess.h"

namespace x52718_midi
{
// Sends the tuning octave being edited to the instrument's edit buffer on the thread "AsyncCurrentTuneOctTransmitter".
class AsyncCurrentTuneOctTransmitter
    : public AsyncCurrentDataTransmitter<x52718_data::TuneOctData, TransmitCurrentTuneOctProcess>
{
public:
    explicit AsyncCurrentTuneOctTransmitter(std::mutex& exchangeLockToUse)
        : AsyncCurrentDataTransmitter("AsyncCurrentTuneOctTransmitter", exchangeLockToUse)
    {
    }
};
} // namespace x52718_midi
