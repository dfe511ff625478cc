#pragma once

#include "midi/MidiNoteReceiveTask.h"

namespace x52718_midi
{
// The note receiver the tuning editor creates and owns.
class NoteOnOffReceiver : public MidiNoteReceiveTask
{
};
} // namespace x52718_midi
