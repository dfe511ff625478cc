#pragma once

#include "midi/MidiCommunicationTask.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Writes one user tuning scale or octave into the instrument's memory.
template <TuneKind kind>
class TuneDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const uint8_t& slot, const TuneRecord<kind>& tuning);

protected:
    // The dump into slot (or the edit buffer) and the wait for its acknowledgement.
    int transmitTo(int slot, const TuneRecord<kind>& tuning, int timeoutMs);
};

extern template class TuneDataTransmitter<TuneKind::scale>;
extern template class TuneDataTransmitter<TuneKind::octave>;
} // namespace x52718_midi
