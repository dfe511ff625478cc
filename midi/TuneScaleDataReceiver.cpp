/*
 * Requests a tuning scale by slot and, when the exchange succeeds, stores the bytes of the reply
 * in tuneScaleData.
 */
#include "midi/TuneScaleDataReceiver.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
// Passes the MIDI connection and channel to the task base; nothing else is set up.
TuneScaleDataReceiver::TuneScaleDataReceiver(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int TuneScaleDataReceiver::receive(const int& slot)
{
    AnalyzedInformation reply;
    // Waits up to the tuning receive timeout for a TuneScaleDataDump. The slot is masked to 7
    // bits, so 129 becomes 1.
    const int result = exchange(SysEx::tuneScaleDataDumpRequest(channel, familyCode, slot),
                                AnalyzedInformation::TuneScaleDataDump, MidiCommunicationError::ReceiveNakOnReceive,
                                MidiCommunicationTimeouts::get().tuningReceiveMs, reply, slot & 0x7F);
    // A failed or refused request leaves tuneScaleData unchanged.
    if (result == MidiCommunicationError::NoError)
        tuneScaleData.setBinary(reply.data);
    return result;
}
} // namespace x52718_midi
