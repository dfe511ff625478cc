#pragma once

#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"
#include "midi/TuneDataTransmitter.h"

namespace x52718_midi
{
// Sends a tuning scale or octave to the instrument's edit buffer: a write into slot 7F, with
// the wait of the live sends.
template <TuneKind kind>
class CurrentTuneTransmitter : public TuneDataTransmitter<kind>
{
public:
    using TuneDataTransmitter<kind>::TuneDataTransmitter;

    // 0 on acknowledgement, 6 (refused), 8 (malformed reply) or 3.
    int transmit(const TuneRecord<kind>& tuning)
    {
        return this->transmitTo(SysEx::editBufferSlot, tuning, MidiCommunicationTimeouts::get().currentDataAckMs);
    }
};
} // namespace x52718_midi
