/*
 * Writes a tuning scale into an instrument slot as one dump, then waits for the acknowledgement.
 */
#include "midi/TuneScaleDataTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
// Forwards the connection and channel to the task base and does nothing more.
TuneScaleDataTransmitter::TuneScaleDataTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int TuneScaleDataTransmitter::transmit(const uint8_t& slot, const x52718_data::TuneScaleData& scale)
{
    AnalyzedInformation reply;
    // The scale's bytes are copied into a MemoryBlock for the dump. Success needs an Ack within
    // writeAckMs, a Nak maps to ReceiveNakOnWrite, and reply goes unread.
    return exchange(SysEx::tuneScaleDataDump(channel, familyCode, slot, juce::MemoryBlock(scale.binary.data(), scale.binary.size())), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().writeAckMs, reply);
}
} // namespace x52718_midi
