#pragma once

#include "midi/CommunicationProcessFrame.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Moves one user tuning scale or octave from the record into the instrument, slot 0 to 5. No
// Cancel.
template <TuneKind kind>
class TransmitTuneProcess : public CommunicationProcessFrame
{
public:
    TransmitTuneProcess(int slot, const TuneRecord<kind>& tuning);

    // Starts over when the instrument's port is opened anew meanwhile.
    int execute() override;

private:
    int runOnce();
    const int slot;
    const TuneRecord<kind>& tuning;
};

extern template class TransmitTuneProcess<TuneKind::scale>;
extern template class TransmitTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
