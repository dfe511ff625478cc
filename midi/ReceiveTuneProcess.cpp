/*
 * Receives one user scale or octave for either kind. forKind picks the title and message keys, and
 * execute wraps runOnce in runFromTheStart, so the receive can begin again. The record is assigned
 * only after a successful receive; errors go through fail(). The explicit instantiations at the
 * end compile the members for both kinds, matching the extern declarations in the header.
 */
#include "midi/ReceiveTuneProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/TuneDataReceiver.h"

namespace x52718_midi
{
template <TuneKind kind>
ReceiveTuneProcess<kind>::ReceiveTuneProcess(int slotToUse, TuneRecord<kind>& tuningToUse)
    : CommunicationProcessFrame(forKind<kind>("ConnectionReceiveTuneScaleTitle", "ConnectionReceiveTuneOctTitle"),
                                forKind<kind>("CommunicationProcessReceiveSelectedScale", "CommunicationProcessReceiveSelectedOctave"),
                                false),
      slot(slotToUse),
      tuning(tuningToUse)
{
}

template <TuneKind kind>
int ReceiveTuneProcess<kind>::execute()
{
    return this->runFromTheStart([this] { return runOnce(); });
}

template <TuneKind kind>
int ReceiveTuneProcess<kind>::runOnce()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    TuneDataReceiver<kind> receiver(getMidi(), channel);
    prepareTask(receiver);
    const int result = receiver.receive(slot);
    if (result != MidiCommunicationError::NoError)
        return fail(result);

    // Reached only on NoError, so a failed receive leaves the record as it was.
    tuning = receiver.tuning;
    return result;
}

// The member definitions are compiled only here; using another kind would fail to link.
template class ReceiveTuneProcess<TuneKind::scale>;
template class ReceiveTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
