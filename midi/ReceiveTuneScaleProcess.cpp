/*
 * Receives one user scale from the given slot into the referenced scale data with one
 * beginExchange and one receive call, without runFromTheStart or prepareTask.
 */
#include "midi/ReceiveTuneScaleProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/TuneScaleDataReceiver.h"

namespace x52718_midi
{
ReceiveTuneScaleProcess::ReceiveTuneScaleProcess(int slotToUse, x52718_data::TuneScaleData& scaleToUse)
    : CommunicationProcessFrame("ConnectionReceiveTuneScaleTitle", "CommunicationProcessReceiveSelectedScale", false),
      slot(slotToUse),
      scale(scaleToUse)
{
}

int ReceiveTuneScaleProcess::execute()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    TuneScaleDataReceiver receiver(getMidi(), channel);
    const int result = receiver.receive(slot);
    // Errors go through fail() and scale keeps its contents; only success copies tuneScaleData in.
    if (result != MidiCommunicationError::NoError)
        return fail(result);

    scale = receiver.tuneScaleData;
    return result;
}
} // namespace x52718_midi
