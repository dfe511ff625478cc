/*
 * Sends a tuning octave to the instrument's edit buffer through exchange, expecting an
 * acknowledgement within the current-data wait.
 */
#include "midi/CurrentTuneOctTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
CurrentTuneOctTransmitter::CurrentTuneOctTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int CurrentTuneOctTransmitter::transmit(const x52718_data::TuneOctData& octave)
{
    AnalyzedInformation reply;
    // The octave's bytes are copied into a MemoryBlock and written to SysEx::editBufferSlot; reply
    // is local, so only the returned code reaches the caller.
    return exchange(SysEx::tuneOctDataDump(channel, familyCode, SysEx::editBufferSlot, juce::MemoryBlock(octave.binary.data(), octave.binary.size())), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().currentDataAckMs, reply);
}
} // namespace x52718_midi
