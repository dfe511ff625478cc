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
// The thread is started by the first value and then stays, waiting between sends, until it is
// stopped: starting a thread for every send would put its start-up between a click and the
// instrument every time.
//
// Process is constructed with (the sending thread, the value) and run with execute().
template <typename Value, typename Process>
class AsyncCurrentDataTransmitter : public juce::Thread, public juce::AsyncUpdater
{
public:
    AsyncCurrentDataTransmitter(const juce::String& name, std::mutex& exchangeLockToUse)
        : juce::Thread(name), exchangeLock(exchangeLockToUse)
    {
    }

    ~AsyncCurrentDataTransmitter() override
    {
        stop();
        cancelPendingUpdate();
    }

    // Message thread: replaces the pending value and wakes the thread, starting it when it is
    // not running. Only stop ends the thread, and stop runs on this same thread, so a thread
    // found running here stays running until it has taken the value.
    void queue(const Value& value)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            pendingCopy = value;
            pending = true;
        }
        if (isThreadRunning())
        {
            notify();
        }
        else
        {
            ++threadStarts;
            startThread();
        }
    }

    // Drops a pending value, makes a send in progress give up its wait, and waits until the
    // thread has ended. The next value starts it again.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending = false;
        }
        signalThreadShouldExit();
        notify();
        waitForThreadToExit(-1);
    }

    bool hasPendingValue() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pending;
    }

    // Nothing pending and no send in progress.
    bool isIdle() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ! pending && ! sending;
    }

    // How often a thread was started for this sender since it was made.
    int getThreadStarts() const noexcept { return threadStarts; }

    void run() override
    {
        while (! threadShouldExit())
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                sending = pending;
                if (pending)
                {
                    pending = false;
                    sendingCopy = pendingCopy;
                }
            }
            if (! sending)
            {
                // A value queued after the test above has already signalled the wake-up.
                wait(-1);
                continue;
            }

            send();

            std::lock_guard<std::mutex> lock(mutex);
            sending = false;
        }
    }

    // A failed send is neither reported nor retried.
    void handleAsyncUpdate() override {}

private:
    void send()
    {
        // Another kind's send may hold the instrument; wait for it, or give up when asked.
        std::unique_lock<std::mutex> exchange(exchangeLock, std::defer_lock);
        while (! exchange.try_lock())
        {
            if (threadShouldExit())
                return;
            wait(5);
        }

        Process process(*this, sendingCopy);
        const int result = process.execute();
        if (! process.isSucceeded(result))
            triggerAsyncUpdate();
    }

    mutable std::mutex mutex;
    bool pending = false;
    bool sending = false;
    int threadStarts = 0;
    Value pendingCopy;
    Value sendingCopy;
    std::mutex& exchangeLock;
};
} // namespace x52718_midi
