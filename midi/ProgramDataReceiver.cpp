/*
 * Sends a dump request for one program number and lets the shared exchange wait up to the program
 * receive timeout for a ProgramDataDump of that number; a refusal is reported as
 * ReceiveNakOnReceive.
 */
#include "midi/ProgramDataReceiver.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
ProgramDataReceiver::ProgramDataReceiver(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int ProgramDataReceiver::receive(const int& programNumber)
{
    AnalyzedInformation reply;
    const int result = exchange(SysEx::programDataDumpRequest(channel, familyCode, programNumber),
                                AnalyzedInformation::ProgramDataDump, MidiCommunicationError::ReceiveNakOnReceive,
                                MidiCommunicationTimeouts::get().programReceiveMs, reply, programNumber);
    // Only a successful exchange copies the unpacked payload in; after a failure programData keeps
    // its previous binary.
    if (result == MidiCommunicationError::NoError)
        programData.setBinary(reply.data);
    return result;
}
} // namespace x52718_midi
