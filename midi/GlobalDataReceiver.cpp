/*
 * Requests the global data dump for this channel and family code and waits for it within the
 * global-receive timeout. A refusal is reported as ReceiveNakOnReceive.
 */
#include "midi/GlobalDataReceiver.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
GlobalDataReceiver::GlobalDataReceiver(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int GlobalDataReceiver::receive()
{
    AnalyzedInformation reply;
    const int result = exchange(SysEx::globalDataDumpRequest(channel, familyCode), AnalyzedInformation::GlobalDataDump,
                                MidiCommunicationError::ReceiveNakOnReceive,
                                MidiCommunicationTimeouts::get().globalReceiveMs, reply);
    // globalData is left unchanged on any failure and is replaced only by a successful reply.
    if (result == MidiCommunicationError::NoError)
        globalData = reply.data;
    return result;
}
} // namespace x52718_midi
