#pragma once

#include "midi/MidiCommunicationTask.h"
#include "midi/TuneKind.h"

namespace x52718_midi
{
// Asks for one user tuning scale or octave; only a dump of the slot asked for answers it.
template <TuneKind kind>
class TuneDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;

    // 0 with the tuning's binary replaced, 5 (refused), 8 (malformed) or 3.
    int receive(const int& slot);

    TuneRecord<kind> tuning;
};

extern template class TuneDataReceiver<TuneKind::scale>;
extern template class TuneDataReceiver<TuneKind::octave>;
} // namespace x52718_midi
