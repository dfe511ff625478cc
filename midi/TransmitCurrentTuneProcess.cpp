/*
 * Sends the tuning scale or octave being edited as one live exchange, written once over the tuning
 * kind. execute opens the conversation with beginExchange, then a CurrentTuneTransmitter of the
 * same kind sends the record and waits for the reply. The two explicit instantiations at the end
 * supply the code for the extern declarations in the header.
 */
#include "midi/TransmitCurrentTuneProcess.h"

#include "midi/CurrentTuneTransmitter.h"
#include "midi/MidiCommunicationError.h"

namespace x52718_midi
{
template <TuneKind kind>
TransmitCurrentTuneProcess<kind>::TransmitCurrentTuneProcess(juce::Thread& sendingThread, const TuneRecord<kind>& tuningToSend)
    : CommunicationProcessFrame(forKind<kind>("ConnectionTransmitCurrentTuneScaleTitle", "ConnectionTransmitCurrentTuneOctTitle"),
                                forKind<kind>("CommunicationProcessTransmitCurrentTuneScale", "CommunicationProcessTransmitCurrentTuneOct"),
                                false),
      tuning(tuningToSend)
{
    // Like the other live senders, it is bound to the caller's thread before execute can run.
    setRunningThread(&sendingThread);
    abandonWaitsOnStop = true;
    stopPublishingChanges();
}

template <TuneKind kind>
int TransmitCurrentTuneProcess<kind>::execute()
{
    // A failed beginExchange ends the call with its own code, not through fail.
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    CurrentTuneTransmitter<kind> transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const int result = transmitter.transmit(tuning);
    // Only a transmitter error is passed through fail.
    return result == MidiCommunicationError::NoError ? result : fail(result);
}

// These definitions are what the header's extern template declarations send other files to;
// without one of them, that kind's members would not link.
template class TransmitCurrentTuneProcess<TuneKind::scale>;
template class TransmitCurrentTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
