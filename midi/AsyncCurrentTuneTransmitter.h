#pragma once

#include "midi/AsyncCurrentDataTransmitter.h"
#include "midi/TransmitCurrentTuneProcess.h"

namespace x52718_midi
{
// Sends the tuning scale or octave being edited to the instrument's edit buffer on a thread of
// its own, named for the kind.
template <TuneKind kind>
class AsyncCurrentTuneTransmitter : public AsyncCurrentDataTransmitter<TuneRecord<kind>, TransmitCurrentTuneProcess<kind>>
{
public:
    explicit AsyncCurrentTuneTransmitter(std::mutex& exchangeLockToUse)
        : AsyncCurrentDataTransmitter<TuneRecord<kind>, TransmitCurrentTuneProcess<kind>>(
            forKind<kind>("AsyncCurrentTuneScaleTransmitter", "AsyncCurrentTuneOctTransmitter"), exchangeLockToUse)
    {
    }
};
} // namespace x52718_midi
