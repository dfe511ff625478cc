#pragma once

#include "data/LibraryData.h"
#include "midi/CommunicationProcessFrame.h"

#include <vector>

namespace x52718_midi
{
// Reads the selected programs from the instrument, in the order given, into the programs of
// the same numbers in the destination. Cancellable.
class ReceiveSelectedProgramProcess : public CommunicationProcessFrame
{
public:
    ReceiveSelectedProgramProcess(const std::vector<unsigned int>& selection, x52718_data::LibraryData& destination);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    const std::vector<unsigned int>& selection;
    x52718_data::LibraryData& destination;
};
} // namespace x52718_midi
