#pragma once

#include "midi/MidiNoteReceiveTask.h"

namespace x52718_midi
{
// The note receiver the tuning editor creates and owns. Its own first listener: it keeps the
// table of held pitch classes from the tuning being edited before the guides hear the note.
class NoteOnOffReceiver : public MidiNoteReceiveTask, private KbdGuidDisplayComponentListener
{
public:
    NoteOnOffReceiver();
    ~NoteOnOffReceiver() override;

private:
    void noteStateChanged(int note) override;
};
} // namespace x52718_midi
