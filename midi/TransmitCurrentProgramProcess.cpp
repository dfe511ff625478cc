/*
 * Sends the program being edited to the instrument's edit buffer as one live exchange.
 * beginExchange opens the conversation first, then a CurrentProgramTransmitter sends the dump and
 * waits for its answer.
 */
#include "midi/TransmitCurrentProgramProcess.h"

#include "midi/CurrentProgramTransmitter.h"
#include "midi/MidiCommunicationError.h"

namespace x52718_midi
{
TransmitCurrentProgramProcess::TransmitCurrentProgramProcess(juce::Thread& sendingThread, const x52718_data::ProgramData& programToSend)
    : CommunicationProcessFrame("ConnectionTransmitCurrentProgramTitle", "CommunicationProcessTransmitCurrentProgram", false),
      program(programToSend)
{
    // Binds the process to the caller's sending thread instead of a thread of its own. The
    // constructor makes this setting and the two after it, so they are in place before execute is
    // first called.
    setRunningThread(&sendingThread);
    abandonWaitsOnStop = true;
    stopPublishingChanges();
}

int TransmitCurrentProgramProcess::execute()
{
    // An error from beginExchange is returned as it stands, without going through fail, and no
    // dump is sent.
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    CurrentProgramTransmitter transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const int result = transmitter.transmit(program);
    // A failure code is handed to fail and its return value passed on; NoError is returned
    // directly.
    return result == MidiCommunicationError::NoError ? result : fail(result);
}
} // namespace x52718_midi
