#pragma once

#include "data/TuneScaleData.h"
#include "midi/AsyncCurrentDataTransmitter.h"
#include "midi/TransmitCurrentTuneScaleProcess.h"

namespace x52718_midi
{
// Sends the tuning scale being edited to the instrument's edit buffer on the thread "AsyncCurrentTuneScaleTransmitter".
class AsyncCurrentTuneScaleTransmitter
    : public AsyncCurrentDataTransmitter<x52718_data::TuneScaleData, TransmitCurrentTuneScaleProcess>
{
public:
    explicit AsyncCurrentTuneScaleTransmitter(std::mutex& exchangeLockToUse)
        : AsyncCurrentDataTransmitter("AsyncCurrentTuneScaleTransmitter", exchangeLockToUse)
    {
    }
};
} // namespace x52718_midi
