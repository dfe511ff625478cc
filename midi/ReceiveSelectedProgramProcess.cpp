/*
 * Runs one receiveSeries over the selection, asking for each listed program number with the
 * program retry count. Each received program goes into the destination's program of the same
 * number. execute wraps the run in runFromTheStart.
 */
#include "midi/ReceiveSelectedProgramProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/ProgramDataReceiver.h"

namespace x52718_midi
{
ReceiveSelectedProgramProcess::ReceiveSelectedProgramProcess(const std::vector<unsigned int>& selectionToReceive,
                                                             x52718_data::LibraryData& destinationToFill)
    : CommunicationProcessFrame("ConnectionReceiveSelectedProgramTitle", "CommunicationProcessReceiveSelectedProgram",
                                true),
      selection(selectionToReceive),
      destination(destinationToFill)
{
}

int ReceiveSelectedProgramProcess::execute()
{
    return runFromTheStart([this] { return runOnce(); });
}

int ReceiveSelectedProgramProcess::runOnce()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    ProgramDataReceiver receiver(getMidi(), channel);
    prepareTask(receiver);
    const int result = receiveSeries(
        (int) selection.size(), ProgramDataReceiver::retries, ProgramDataReceiver::retries,
        [&](int i) { return receiver.receive((int) selection[(size_t) i]); },
        [&](int i) { destination.getProgramData((int) selection[(size_t) i]) = receiver.programData; });
    if (result != MidiCommunicationError::NoError)
        return result;

    // A cancel seen after a successful series still returns cancelled(), while the programs
    // already stored remain in the destination.
    return cancelRequested() ? cancelled() : result;
}
} // namespace x52718_midi
