#pragma once

#include <juce_events/juce_events.h>

#include <mutex>

namespace x52718_midi
{
// A background sender of one kind of value to the instrument's edit buffer. Only the newest
// value counts: values queued while a send is in progress replace each other, and the thread
// sends the last one when the current send is over. Failures are silent. Sends of all kinds
// take the shared exchange lock, so only one exchange with the instrument runs at a time.
//
// Process is constructed with (the sending thread, the value) and run with execute().
template <typename Value, typename Process>
class AsyncCurrentDataTransmitter : public juce::Thread, public juce::AsyncUpdater
{
public:
    AsyncCurrentDataTransmitter(const juce::String& threadName, std::mutex& exchangeLockToUse)
        : juce::Thread(threadName), exchangeLock(exchangeLockToUse)
    {
    }

    ~AsyncCurrentDataTransmitter() override
    {
        stop();
        cancelPendingUpdate();
    }

    // Message thread: replaces the pending value and makes sure a thread will send it.
    void queue(const Value& value)
    {
        bool mustStart = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pendingCopy = value;
            pending = true;
            mustStart = ! running;
            running = true;
        }
        if (mustStart)
        {
            // A loop that has just decided to end may still be returning; let it finish.
            waitForThreadToExit(-1);
            startThread();
        }
    }

    // Drops a pending value and waits until a send in progress has ended or given up.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending = false;
        }
        signalThreadShouldExit();
        waitForThreadToExit(-1);
        std::lock_guard<std::mutex> lock(mutex);
        running = false;
    }

    bool hasPendingValue() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pending;
    }

    void run() override
    {
        for (;;)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (threadShouldExit() || ! pending)
                {
                    running = false;
                    return;
                }
                pending = false;
                sendingCopy = pendingCopy;
            }

            // Another kind's send may hold the instrument; wait for it, or give up when asked.
            std::unique_lock<std::mutex> exchange(exchangeLock, std::defer_lock);
            while (! exchange.try_lock() && ! threadShouldExit())
                wait(5);
            if (! exchange.owns_lock())
                continue; // the loop head ends the thread

            Process process(*this, sendingCopy);
            const int result = process.execute();
            if (! process.isSucceeded(result))
                triggerAsyncUpdate();
        }
    }

    // A failed send is neither reported nor retried.
    void handleAsyncUpdate() override {}

private:
    mutable std::mutex mutex;
    bool pending = false;
    bool running = false;
    Value pendingCopy;
    Value sendingCopy;
    std::mutex& exchangeLock;
};
} // namespace x52718_midi
