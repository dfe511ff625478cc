#pragma once

#include "data/LibraryData.h"
#include "midi/CommunicationProcessFrame.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Writes a whole library into the instrument: 200 programs, the favourites (by a
// read-modify-write of the instrument's global data), 6 user tuning scales and 6 user tuning
// octaves. Cancellable. The global data is read after the programs, right before it is written
// back, and the line is listened to for a moment after its answer: a second instrument on the
// channel whose settings differ answers that read as well, and is found before its settings are
// written.
class WriteLibraryProcess : public CommunicationProcessFrame
{
public:
    explicit WriteLibraryProcess(const x52718_data::LibraryData& source);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    // Reads the instrument's global data into global and listens for a different answer.
    int readGlobalData(juce::MemoryBlock& global);
    int writeFavorites(juce::MemoryBlock global);
    // The six user tunings of the kind; stops at a Cancel.
    template <TuneKind kind>
    int writeTunings();

    const x52718_data::LibraryData& source;
};
} // namespace x52718_midi
