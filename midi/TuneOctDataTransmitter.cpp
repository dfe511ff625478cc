/*
 * Writes a tuning octave into an instrument slot as one dump, then waits for the acknowledgement.
 */
#include "midi/TuneOctDataTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
// Passes the connection and channel on to the task base unchanged.
TuneOctDataTransmitter::TuneOctDataTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int TuneOctDataTransmitter::transmit(const uint8_t& slot, const x52718_data::TuneOctData& octave)
{
    AnalyzedInformation reply;
    // The octave's bytes are copied into a MemoryBlock for the dump. Only an Ack within writeAckMs
    // succeeds, a Nak becomes ReceiveNakOnWrite, and reply is not read.
    return exchange(SysEx::tuneOctDataDump(channel, familyCode, slot, juce::MemoryBlock(octave.binary.data(), octave.binary.size())), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().writeAckMs, reply);
}
} // namespace x52718_midi
