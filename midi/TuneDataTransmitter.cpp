/*
 * Writes one user tuning scale or octave into the instrument. transmit fixes the timeout and
 * passes on to transmitTo, which builds the dump and waits for the acknowledgement.
 */
#include "midi/TuneDataTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
template <TuneKind kind>
int TuneDataTransmitter<kind>::transmit(const uint8_t& slot, const TuneRecord<kind>& tuning)
{
    // Uses the write-acknowledgement wait and widens the byte slot to int for transmitTo.
    return transmitTo(slot, tuning, MidiCommunicationTimeouts::get().writeAckMs);
}

template <TuneKind kind>
int TuneDataTransmitter<kind>::transmitTo(int slot, const TuneRecord<kind>& tuning, int timeoutMs)
{
    AnalyzedInformation reply;
    // The record's bytes are copied into a MemoryBlock for the dump builder. Per SysExMessages,
    // that builder reads exactly the nominal size and pads a shorter block with 0.
    const juce::MemoryBlock binary(tuning.binary.data(), tuning.binary.size());
    // Only an Ack completes the exchange, and a Nak maps to ReceiveNakOnWrite. reply is filled by
    // exchange but not read afterwards.
    return exchange(SysEx::tuneDataDump(kind, channel, familyCode, slot, binary), AnalyzedInformation::Ack,
                    MidiCommunicationError::ReceiveNakOnWrite, timeoutMs, reply);
}

template class TuneDataTransmitter<TuneKind::scale>;
template class TuneDataTransmitter<TuneKind::octave>;
} // namespace x52718_midi
