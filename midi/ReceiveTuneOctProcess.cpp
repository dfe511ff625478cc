/*
 * Receives one user octave from the given slot into the referenced octave data with one
 * beginExchange and one receive call, without runFromTheStart or prepareTask.
 */
#include "midi/ReceiveTuneOctProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/TuneOctDataReceiver.h"

namespace x52718_midi
{
ReceiveTuneOctProcess::ReceiveTuneOctProcess(int slotToUse, x52718_data::TuneOctData& octaveToUse)
    : CommunicationProcessFrame("ConnectionReceiveTuneOctTitle", "CommunicationProcessReceiveSelectedOctave", false),
      slot(slotToUse),
      octave(octaveToUse)
{
}

int ReceiveTuneOctProcess::execute()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    TuneOctDataReceiver receiver(getMidi(), channel);
    const int result = receiver.receive(slot);
    // Errors go through fail(); the octave is assigned only after success, so a failed receive
    // leaves it unchanged.
    if (result != MidiCommunicationError::NoError)
        return fail(result);

    octave = receiver.tuneOctData;
    return result;
}
} // namespace x52718_midi
