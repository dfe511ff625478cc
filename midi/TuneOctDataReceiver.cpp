/*
 * Requests a tuning octave by slot and, when the exchange succeeds, stores the bytes of the reply
 * in tuneOctData.
 */
#include "midi/TuneOctDataReceiver.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
// Forwards the MIDI connection and channel to the task base; nothing else is set up.
TuneOctDataReceiver::TuneOctDataReceiver(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int TuneOctDataReceiver::receive(const int& slot)
{
    AnalyzedInformation reply;
    // Waits up to the tuning receive timeout for a TuneOctDataDump. slot & 0x7F keeps the slot in
    // 7 bits, so 5 stays 5 and 133 becomes 5.
    const int result = exchange(SysEx::tuneOctDataDumpRequest(channel, familyCode, slot),
                                AnalyzedInformation::TuneOctDataDump, MidiCommunicationError::ReceiveNakOnReceive,
                                MidiCommunicationTimeouts::get().tuningReceiveMs, reply, slot & 0x7F);
    // On any failure tuneOctData keeps what it held before.
    if (result == MidiCommunicationError::NoError)
        tuneOctData.setBinary(reply.data);
    return result;
}
} // namespace x52718_midi
