/*
 * Writes one tuning octave into a numbered instrument slot. After beginExchange, a
 * TuneOctDataTransmitter sends the octave to that slot and waits for the answer; a failure is
 * passed through fail.
 */
#include "midi/TransmitTuneOctProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/TuneOctDataTransmitter.h"

namespace x52718_midi
{
// Only the slot and a reference to the octave are stored; no sending thread is bound, unlike the
// live current-tuning senders.
TransmitTuneOctProcess::TransmitTuneOctProcess(int slotToUse, const x52718_data::TuneOctData& octaveToUse)
    : CommunicationProcessFrame("ConnectionWriteTuneOctTitle", "CommunicationProcessWriteSelectedOctave", false),
      slot(slotToUse),
      octave(octaveToUse)
{
}

int TransmitTuneOctProcess::execute()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    TuneOctDataTransmitter transmitter(getMidi(), channel);
    // The cast keeps the low 8 bits of slot, so slot 3 is sent as 3.
    const auto slotByte = (uint8_t) slot;
    const int result = transmitter.transmit(slotByte, octave);
    return result == MidiCommunicationError::NoError ? result : fail(result);
}
} // namespace x52718_midi
