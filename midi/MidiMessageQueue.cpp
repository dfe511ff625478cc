/*
 * Keeps a bounded first-in first-out deque of message copies under one mutex; push appends and
 * wakes every waiting pop, pop waits on the condition variable only when the deque is empty and a
 * timeout is given.
 */
#include "midi/MidiMessageQueue.h"

#include <chrono>

namespace midi
{
void MidiMessageQueue::push(const CQVWMidiMessage& message)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // At 512 stored messages the oldest is dropped first, so the size never exceeds
        // maxMessages.
        if (messages.size() >= maxMessages)
            messages.pop_front();
        messages.push_back(message);
    }
    // Notified after the lock is released, so a woken pop can take the mutex at once.
    arrived.notify_all();
}

bool MidiMessageQueue::pop(CQVWMidiMessage& message, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (messages.empty() && timeoutMs > 0)
        arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return ! messages.empty(); });
    if (messages.empty())
        return false;
    message = std::move(messages.front());
    messages.pop_front();
    return true;
}

void MidiMessageQueue::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    messages.clear();
}

size_t MidiMessageQueue::size() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return messages.size();
}
} // namespace midi
