#pragma once

namespace midi
{
// Hears that a process's progress or texts changed (message thread).
class MidiCommunicationProcessObserver
{
public:
    virtual ~MidiCommunicationProcessObserver() = default;
    virtual void midiCommunicationProcessChanged() = 0;
};
} // namespace midi
