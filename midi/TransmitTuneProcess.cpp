/*
 * Writes one user tuning scale or octave into a numbered instrument slot, written once over the
 * tuning kind. execute hands runOnce to runFromTheStart, which the header says starts over when
 * the port is opened anew. runOnce opens the exchange, sends the dump for the slot and maps
 * failures through fail.
 */
#include "midi/TransmitTuneProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/TuneDataTransmitter.h"

namespace x52718_midi
{
template <TuneKind kind>
TransmitTuneProcess<kind>::TransmitTuneProcess(int slotToUse, const TuneRecord<kind>& tuningToUse)
    : CommunicationProcessFrame(forKind<kind>("ConnectionWriteTuneScaleTitle", "ConnectionWriteTuneOctTitle"),
                                forKind<kind>("CommunicationProcessWriteSelectedScale", "CommunicationProcessWriteSelectedOctave"),
                                false),
      slot(slotToUse),
      tuning(tuningToUse)
{
}

template <TuneKind kind>
int TransmitTuneProcess<kind>::execute()
{
    // Each attempt calls runOnce afresh, so every restart brings a new beginExchange and a new
    // transmitter.
    return this->runFromTheStart([this] { return runOnce(); });
}

template <TuneKind kind>
int TransmitTuneProcess<kind>::runOnce()
{
    // An opening error is returned without fail, and the dump is not sent.
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    TuneDataTransmitter<kind> transmitter(getMidi(), channel);
    prepareTask(transmitter);
    // Narrowed to a byte for the transmitter; the header's slots 0 to 5 pass through unchanged.
    const auto slotByte = (uint8_t) slot;
    const int result = transmitter.transmit(slotByte, tuning);
    return result == MidiCommunicationError::NoError ? result : fail(result);
}

// These supply the definitions that the header's extern declarations refer to, one per tuning
// kind.
template class TransmitTuneProcess<TuneKind::scale>;
template class TransmitTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
