/*
 * Sends each selected program of the library to the instrument through one transmitter, in the
 * selection's order, and reports progress after each one. A reopened port restarts the whole run
 * through runFromTheStart. A transmitter error ends it through fail. A cancel is checked before
 * each program, so it stops the loop between programs.
 */
#include "midi/WriteSelectedProgramProcess.h"

#include "midi/MidiCommunicationError.h"
#include "midi/ProgramDataTransmitter.h"

namespace x52718_midi
{
WriteSelectedProgramProcess::WriteSelectedProgramProcess(const std::vector<unsigned int>& selectionToWrite,
                                                         x52718_data::LibraryData& sourceToWrite)
    : CommunicationProcessFrame("ConnectionWriteSelectedProgramTitle", "CommunicationProcessWriteSelectedProgram",
                                true),
      selection(selectionToWrite),
      source(sourceToWrite)
{
}

int WriteSelectedProgramProcess::execute()
{
    return runFromTheStart([this] { return runOnce(); });
}

int WriteSelectedProgramProcess::runOnce()
{
    // Nothing is sent unless beginExchange succeeds; its error is returned unchanged.
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    ProgramDataTransmitter transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const int count = (int) selection.size();
    for (int i = 0; i < count && ! cancelRequested(); ++i)
    {
        if (portReopened())
            return startOver;
        const int number = (int) selection[(size_t) i];
        const int result = transmitter.transmit(number, source.getProgramData(number));
        if (result != MidiCommunicationError::NoError)
            return fail(result);
        // Progress counts the programs sent before this one. With four selected, the last one sent
        // reports 3/4, not 1.
        setProgress((float) i / (float) count);
    }

    return cancelRequested() ? cancelled() : (int) MidiCommunicationError::NoError;
}
} // namespace x52718_midi
