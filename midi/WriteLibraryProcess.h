#pragma once

#include "data/LibraryData.h"
#include "midi/CommunicationProcessFrame.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Writes a whole library into the instrument: 200 programs, the favourites (by a
// read-modify-write of the instrument's global data), 6 user tuning scales and 6 user tuning
// octaves. Cancellable.
class WriteLibraryProcess : public CommunicationProcessFrame
{
public:
    explicit WriteLibraryProcess(const x52718_data::LibraryData& source);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    int writeFavorites();
    // The six user tunings of the kind; stops at a Cancel.
    template <TuneKind kind>
    int writeTunings();

    const x52718_data::LibraryData& source;
};
} // namespace x52718_midi
