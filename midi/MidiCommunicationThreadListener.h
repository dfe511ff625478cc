#pragma once

namespace midi
{
// Hears, on the message thread, that a communication thread's process has returned.
class MidiCommunicationThreadListener
{
public:
    virtual ~MidiCommunicationThreadListener() = default;
    virtual void midiCommunicationThreadFinished() = 0;
};
} // namespace midi
