/*
 * Sends the program as a packed dump addressed to its number and waits up to the write-acknowledge
 * timeout for an Ack; a refusal is reported as ReceiveNakOnWrite.
 */
#include "midi/ProgramDataTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
ProgramDataTransmitter::ProgramDataTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int ProgramDataTransmitter::transmit(const int& programNumber, const x52718_data::ProgramData& program)
{
    AnalyzedInformation reply;
    // programDataDump pads the binary with zeros or cuts it to exactly programDataSize bytes
    // before packing.
    return exchange(SysEx::programDataDump(channel, familyCode, programNumber, juce::MemoryBlock(program.binary.data(), program.binary.size())), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().writeAckMs, reply);
}
} // namespace x52718_midi
