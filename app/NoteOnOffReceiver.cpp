#include "app/NoteOnOffReceiver.h"

#include "app/TuningState.h"

namespace x52718_midi
{
NoteOnOffReceiver::NoteOnOffReceiver()
{
    addListener(this);
}

NoteOnOffReceiver::~NoteOnOffReceiver()
{
    removeListener(this);
}

void NoteOnOffReceiver::noteStateChanged(int note)
{
    // An octave counts every note; a scale only those of the page shown.
    const uint8_t state = incomingKeyStates[(size_t) note];
    if (isOctaveSlot(currentTuningSlot))
    {
        incomingPitchClassStates[(size_t) (note % 12)] = state;
    }
    else
    {
        const int pageStart = 12 * currentOctavePage;
        if (note >= pageStart && note < pageStart + 12)
            incomingPitchClassStates[(size_t) (note % 12)] = state;
    }
}
} // namespace x52718_midi
