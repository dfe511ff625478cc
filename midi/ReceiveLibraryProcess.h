#pragma once

#include "data/LibraryData.h"
#include "midi/CommunicationProcessFrame.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Reads the instrument's whole user memory into a library: 200 programs, the favourites from
// the global data, 6 user tuning scales and 6 user tuning octaves. Cancellable.
class ReceiveLibraryProcess : public CommunicationProcessFrame
{
public:
    // The destination is overwritten in place; after a failure it holds what came so far.
    explicit ReceiveLibraryProcess(x52718_data::LibraryData& destination);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    int receivePrograms();
    int receiveFavorites();
    // The six user tunings of the kind, each tried up to firstRetries times (the first) or
    // retries times (every later one).
    template <TuneKind kind>
    int receiveTunings(int firstRetries, int retries);

    x52718_data::LibraryData& destination;
};
} // namespace x52718_midi
