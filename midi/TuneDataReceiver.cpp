/*
 * Requests one user tuning scale or octave by slot. When the exchange succeeds, the dumped bytes
 * are stored in the receiver's tuning record; the code is written once over the tuning kind.
 */
#include "midi/TuneDataReceiver.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
template <TuneKind kind>
int TuneDataReceiver<kind>::receive(const int& slot)
{
    AnalyzedInformation reply;
    // The expected reply follows the template kind, and a refusal maps to ReceiveNakOnReceive. The
    // last argument, slot & 0x7F, is the slot a reply must carry; slot 130 gives 2.
    const int result = exchange(SysEx::tuneDataDumpRequest(kind, channel, familyCode, slot),
                                forKind<kind>(AnalyzedInformation::TuneScaleDataDump, AnalyzedInformation::TuneOctDataDump),
                                MidiCommunicationError::ReceiveNakOnReceive, MidiCommunicationTimeouts::get().tuningReceiveMs,
                                reply, slot & 0x7F);
    // The record changes only on NoError, so a failed or refused request leaves the earlier tuning
    // in place.
    if (result == MidiCommunicationError::NoError)
        tuning.setBinary(reply.data);
    return result;
}

// Definitions for the header's extern declarations, one per kind.
template class TuneDataReceiver<TuneKind::scale>;
template class TuneDataReceiver<TuneKind::octave>;
} // namespace x52718_midi
