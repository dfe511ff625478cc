#pragma once

#include "midi/CommunicationProcessFrame.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Moves one user tuning scale or octave from the instrument into the record, slot 0 to 5. No
// Cancel. The record's texts stay; a failed receive leaves it untouched.
template <TuneKind kind>
class ReceiveTuneProcess : public CommunicationProcessFrame
{
public:
    ReceiveTuneProcess(int slot, TuneRecord<kind>& tuning);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    const int slot;
    TuneRecord<kind>& tuning;
};

extern template class ReceiveTuneProcess<TuneKind::scale>;
extern template class ReceiveTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
