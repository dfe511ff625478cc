/*
 * Sends a program to the edit buffer through the task's exchange, expecting an acknowledgement and
 * giving ReceiveNakOnWrite as the code for a refusal.
 */
#include "midi/CurrentProgramTransmitter.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
CurrentProgramTransmitter::CurrentProgramTransmitter(CQVWMidi& midiToUse, int channelToUse) : MidiCommunicationTask(midiToUse, channelToUse) {}

int CurrentProgramTransmitter::transmit(const x52718_data::ProgramData& program)
{
    AnalyzedInformation reply;
    // The program's bytes are copied into a MemoryBlock for the dump; the wait is the current-data
    // acknowledgement timeout.
    return exchange(SysEx::currentProgramDataDump(channel, familyCode, juce::MemoryBlock(program.binary.data(), program.binary.size())), AnalyzedInformation::Ack, MidiCommunicationError::ReceiveNakOnWrite,
                    MidiCommunicationTimeouts::get().currentDataAckMs, reply);
}
} // namespace x52718_midi
