/*
 * Sends the tuning octave being edited to the instrument as one live exchange. The conversation is
 * opened with beginExchange, then a CurrentTuneOctTransmitter sends the octave and waits for the
 * reply.
 */
#include "midi/TransmitCurrentTuneOctProcess.h"

#include "midi/CurrentTuneOctTransmitter.h"
#include "midi/MidiCommunicationError.h"

namespace x52718_midi
{
TransmitCurrentTuneOctProcess::TransmitCurrentTuneOctProcess(juce::Thread& sendingThread, const x52718_data::TuneOctData& octaveToSend)
    : CommunicationProcessFrame("ConnectionTransmitCurrentTuneOctTitle", "CommunicationProcessTransmitCurrentTuneOct", false),
      octave(octaveToSend)
{
    // Runs on the caller's sending thread; this and the two settings below are fixed here, before
    // any execute call.
    setRunningThread(&sendingThread);
    abandonWaitsOnStop = true;
    stopPublishingChanges();
}

int TransmitCurrentTuneOctProcess::execute()
{
    // If opening the exchange fails, that code is returned unchanged and nothing is sent.
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    CurrentTuneOctTransmitter transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const int result = transmitter.transmit(octave);
    // Errors from the transmitter go through fail; NoError is returned as is.
    return result == MidiCommunicationError::NoError ? result : fail(result);
}
} // namespace x52718_midi
