/*
 * Sends a tuning scale to the instrument's edit buffer through exchange, expecting an
 * acknowledgement within the current-data wait.
 */
#include "midi/CurrentTuneScaleTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
CurrentTuneScaleTransmitter::CurrentTuneScaleTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int CurrentTuneScaleTransmitter::transmit(const x52718_data::TuneScaleData& scale)
{
    AnalyzedInformation reply;
    // The scale's bytes are copied into a MemoryBlock and written to SysEx::editBufferSlot; reply
    // is local, so only the returned code reaches the caller.
    return exchange(SysEx::tuneScaleDataDump(channel, familyCode, SysEx::editBufferSlot, juce::MemoryBlock(scale.binary.data(), scale.binary.size())), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().currentDataAckMs, reply);
}
} // namespace x52718_midi
