#pragma once

#include "midi/CommunicationProcessFrame.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// One live send of the tuning scale or octave being edited: identity exchange, then the
// edit-buffer dump and its acknowledgement. Runs on the live sender's own thread; nobody shows
// its texts.
template <TuneKind kind>
class TransmitCurrentTuneProcess : public CommunicationProcessFrame
{
public:
    TransmitCurrentTuneProcess(juce::Thread& sendingThread, const TuneRecord<kind>& tuning);

    int execute() override;

private:
    const TuneRecord<kind>& tuning;
};

extern template class TransmitCurrentTuneProcess<TuneKind::scale>;
extern template class TransmitCurrentTuneProcess<TuneKind::octave>;
} // namespace x52718_midi
