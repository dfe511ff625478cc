/*
 * Writes one tuning scale into a numbered instrument slot. After beginExchange, a
 * TuneScaleDataTransmitter sends the scale and waits for the reply, and errors are passed through
 * fail.
 */
#include "midi/TransmitTuneScaleProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/TuneScaleDataTransmitter.h"

namespace x52718_midi
{
// Holds the slot and a reference to the scale; the scale must outlive the process, since only the
// reference is kept.
TransmitTuneScaleProcess::TransmitTuneScaleProcess(int slotToUse, const x52718_data::TuneScaleData& scaleToUse)
    : CommunicationProcessFrame("ConnectionWriteTuneScaleTitle", "CommunicationProcessWriteSelectedScale", false),
      slot(slotToUse),
      scale(scaleToUse)
{
}

int TransmitTuneScaleProcess::execute()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    TuneScaleDataTransmitter transmitter(getMidi(), channel);
    // The cast keeps the low 8 bits, so slot 2 is sent as 2.
    const auto slotByte = (uint8_t) slot;
    const int result = transmitter.transmit(slotByte, scale);
    return result == MidiCommunicationError::NoError ? result : fail(result);
}
} // namespace x52718_midi
