#pragma once

#include "data/LibraryData.h"
#include "midi/CommunicationProcessFrame.h"

#include <vector>

namespace x52718_midi
{
// Writes the selected programs of the source into the instrument, in the order given.
// Cancellable; no retry.
class WriteSelectedProgramProcess : public CommunicationProcessFrame
{
public:
    WriteSelectedProgramProcess(const std::vector<unsigned int>& selection, x52718_data::LibraryData& source);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    const std::vector<unsigned int>& selection;
    x52718_data::LibraryData& source;
};
} // namespace x52718_midi
