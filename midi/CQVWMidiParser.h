#pragma once

#include "midi/CQVWMidiMessage.h"
#include "midi/CSysExBuffer.h"

// Turns incoming byte chunks into whole MIDI messages. A system-exclusive message may span any
// number of chunks. Real-time bytes (F8 to FF) inside one are delivered at once and collection
// goes on; an F0 always starts a new message; another status byte abandons it. Data bytes
// outside a message and short messages cut off at the end of a chunk are dropped; there is no
// running status. One parser serves one input; it is not thread-safe.
class CQVWMidiParser
{
public:
    class Target
    {
    public:
        virtual ~Target() = default;
        virtual void shortMessageParsed(const CQVWMidiMessage& message) = 0;
        // The chunk (from its start to its end) ended inside a system-exclusive message.
        virtual void sysExDataParsed(int count, const uint8_t* chunkStart) = 0;
        // A system-exclusive message ended; count is the number of bytes of the chunk up to and
        // including its F7.
        virtual void sysExParsed(int count, const uint8_t* chunkStart, const CQVWMidiMessage& message) = 0;
    };

    explicit CQVWMidiParser(Target& target);

    // Forgets a message being collected (a freshly opened input).
    void reset();
    void handleReceivedBytes(int n, const uint8_t* bytes);

    // Length of a short message by its status byte.
    static int getMessageLength(uint8_t status) noexcept;

private:
    // Returns how many bytes of the chunk it used.
    int accumulateSysEx(int n, const uint8_t* bytes);

    Target& target;
    CSysExBuffer buffer;
};
