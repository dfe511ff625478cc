#pragma once

#include "midi/CQVWMidiMessage.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace midi
{
// First-in first-out copies of received messages, filled on the receive thread and drained by
// the thread that runs an exchange. Bounded: when full, the oldest message makes room, so a
// flood of unwanted traffic can neither exhaust memory nor hide the newest reply.
class MidiMessageQueue
{
public:
    static constexpr size_t maxMessages = 512;

    MidiMessageQueue() = default;
    virtual ~MidiMessageQueue() = default;

    void push(const CQVWMidiMessage& message);

    // Takes the oldest message; waits up to timeoutMs for one to arrive (0: no wait).
    bool pop(CQVWMidiMessage& message, int timeoutMs);

    void clear();
    size_t size() const;

private:
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<CQVWMidiMessage> messages;
};
} // namespace midi
