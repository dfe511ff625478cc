/*
 * Sends the tuning scale being edited to the instrument as a live exchange. The conversation is
 * opened with beginExchange, after which a CurrentTuneScaleTransmitter sends the scale and waits
 * for the answer.
 */
#include "midi/TransmitCurrentTuneScaleProcess.h"

#include "midi/CurrentTuneScaleTransmitter.h"
#include "midi/MidiCommunicationError.h"

namespace x52718_midi
{
TransmitCurrentTuneScaleProcess::TransmitCurrentTuneScaleProcess(juce::Thread& sendingThread, const x52718_data::TuneScaleData& scaleToSend)
    : CommunicationProcessFrame("ConnectionTransmitCurrentTuneScaleTitle", "CommunicationProcessTransmitCurrentTuneScale", false),
      scale(scaleToSend)
{
    // Uses the caller's sending thread; this binding and the two settings below hold from
    // construction on.
    setRunningThread(&sendingThread);
    abandonWaitsOnStop = true;
    stopPublishingChanges();
}

int TransmitCurrentTuneScaleProcess::execute()
{
    // An opening error is returned directly and skips the send.
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    CurrentTuneScaleTransmitter transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const int result = transmitter.transmit(scale);
    // Transmitter errors go through fail; success comes back unchanged.
    return result == MidiCommunicationError::NoError ? result : fail(result);
}
} // namespace x52718_midi
