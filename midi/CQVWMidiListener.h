#pragma once

#include "midi/CQVWMidiMessage.h"

class CQVWMidi;

// Hears what the port layer receives and sends. Every callback has an empty default, so a
// listener overrides only what it needs. Callbacks run on the port layer's threads with its
// listener lock held; they must not block for long and must not add or remove listeners.
class CQVWMidiListener
{
public:
    virtual ~CQVWMidiListener() = default;

    // A complete message other than a system-exclusive one; also a real-time byte that
    // arrived inside a system-exclusive message.
    virtual void shortMessageReceived(CQVWMidi* source, const CQVWMidiMessage& message);
    // A complete system-exclusive message, F0 to F7.
    virtual void sysExReceived(CQVWMidi* source, const CQVWMidiMessage& message);
    // The raw bytes of one incoming chunk that belonged to a system-exclusive message.
    virtual void sysExDataReceived(CQVWMidi* source, int count, const uint8_t* bytes);
    // A system-exclusive message of that length has been sent.
    virtual void sysExSent(CQVWMidi* source, int length);
    // The set of MIDI ports changed; both numbers are always 0.
    virtual void midiSetupChanged(CQVWMidi* source, int, int);
};
