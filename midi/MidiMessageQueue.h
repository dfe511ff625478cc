#pragma once

#include "midi/CQVWMidiMessage.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace midi
{
// First-in first-out copies of received messages, filled on the receive thread and drained by
// the thread that runs an exchange. Bounded: when full, the oldest message makes room, so a
// flood of unwanted traffic can neither exhaust memory nor hide the newest reply. Each message
// is numbered in the order it arrived, from 1, and the numbers go on across clear.
class MidiMessageQueue
{
public:
    static constexpr size_t maxMessages = 512;

    MidiMessageQueue() = default;
    virtual ~MidiMessageQueue() = default;

    void push(const CQVWMidiMessage& message);

    // Takes the oldest message; waits up to timeoutMs for one to arrive (0: no wait). Its number
    // goes to arrival when given.
    bool pop(CQVWMidiMessage& message, int timeoutMs, uint64_t* arrival = nullptr);

    // How many messages have been pushed so far: the number of the newest.
    uint64_t getArrivals() const;

    void clear();
    size_t size() const;

private:
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::pair<uint64_t, CQVWMidiMessage>> messages;
    uint64_t arrivals = 0;
};
} // namespace midi
