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

    int execute() override;

private:
    const int slot;
    const TuneRecord<kind>& tuning;
};

extern template class TransmitTuneProcess<TuneKind::scale>;
extern template class TransmitTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
