/*
 * Sends the global data dump and waits for an acknowledgement within the write timeout. A refusal
 * is reported as ReceiveNakOnWrite, and the reply itself is discarded.
 */
#include "midi/GlobalDataTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
GlobalDataTransmitter::GlobalDataTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int GlobalDataTransmitter::transmit(const juce::MemoryBlock& globalData)
{
    AnalyzedInformation reply;
    return exchange(SysEx::globalDataDump(channel, familyCode, globalData), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().writeAckMs, reply);
}
} // namespace x52718_midi
