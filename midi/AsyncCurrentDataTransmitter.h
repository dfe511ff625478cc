#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <mutex>

namespace x52718_midi
{
// A background sender of one kind of value to the instrument's edit buffer. Only the newest
// value counts: values queued while a send is in progress replace each other, and the thread
// sends the last one when the current send is over. Failures are silent. A send that found the
// instrument's port gone, or a port opened anew under it, goes to the lost-send handler on the
// message thread unless a newer value has come since: the instrument that is there now has not
// heard it. Sends of all kinds take the shared exchange lock, so only one exchange with the
// instrument runs at a time.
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
            ++queuedCount;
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
            lost = false;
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
                    sendingNumber = queuedCount;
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

    // Message thread: where a value whose send found the port gone goes; none drops it.
    void setLostSendHandler(std::function<void(const Value&)> handler) { lostSendHandler = std::move(handler); }

    // A failed send is not reported; one that lost its port goes to the handler.
    void handleAsyncUpdate() override
    {
        Value value;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const bool newest = lost && lostNumber == queuedCount;
            lost = false;
            if (! newest)
                return;
            value = lostCopy;
        }
        if (lostSendHandler)
            lostSendHandler(value);
    }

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

        auto& midi = midi::MidiDeviceManager::getInstance()->getMidi();
        const auto openings = midi.getOpenings();
        Process process(*this, sendingCopy);
        const int result = process.execute();
        if (process.isSucceeded(result) || threadShouldExit())
            return;
        if (midi.askToReopenIfLost() || midi.getOpenings() != openings)
        {
            std::lock_guard<std::mutex> lock(mutex);
            lostCopy = sendingCopy;
            lostNumber = sendingNumber;
            lost = true;
        }
        triggerAsyncUpdate();
    }

    mutable std::mutex mutex;
    bool pending = false;
    bool sending = false;
    int threadStarts = 0;
    // Counts the values queued; a lost send is handed on only while its value is the newest.
    uint64_t queuedCount = 0;
    uint64_t sendingNumber = 0;
    uint64_t lostNumber = 0;
    bool lost = false;
    Value pendingCopy;
    Value sendingCopy;
    Value lostCopy;
    std::function<void(const Value&)> lostSendHandler;
    std::mutex& exchangeLock;
};
} // namespace x52718_midi
