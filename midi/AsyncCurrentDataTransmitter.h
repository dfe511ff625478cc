#pragma once

#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <mutex>

namespace x52718_midi
{
// A background sender of one kind of value to the instrument's edit buffer. Only the newest
// value counts: values queued while a send is in progress replace each other, and the thread
// sends the last one when the current send is over. Failures are silent; the outcome of each
// send goes to the outcome handler on the message thread: whether an instrument answered it (an
// acknowledgement, also a refusal), or whether it found none (nothing answered, the port went or
// was opened anew under it), and then whether its value is still the newest of its kind. Sends of
// all kinds take the shared exchange lock, so only one exchange with the instrument runs at a
// time.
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
            outcome = Outcome::none;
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

    // Message thread: hears the outcome of the last send that ended: (its value, whether an
    // instrument answered it, whether no newer value has been queued since).
    using OutcomeHandler = std::function<void(const Value&, bool answered, bool newest)>;
    void setOutcomeHandler(OutcomeHandler handler) { outcomeHandler = std::move(handler); }

    void handleAsyncUpdate() override
    {
        Value value;
        bool answered = false;
        bool newest = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (outcome == Outcome::none)
                return;
            answered = outcome == Outcome::answered;
            newest = outcomeNumber == queuedCount;
            outcome = Outcome::none;
            value = outcomeCopy;
        }
        if (outcomeHandler)
            outcomeHandler(value, answered, newest);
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

        Process process(*this, sendingCopy);
        const int result = process.execute();
        if (threadShouldExit())
            return;
        // A lost port is asked to reopen; the value waits for the instrument either way.
        if (! process.isSucceeded(result))
            midi::MidiDeviceManager::getInstance()->getMidi().askToReopenIfLost();
        {
            std::lock_guard<std::mutex> lock(mutex);
            outcome = foundNoInstrument(result) ? Outcome::unanswered : Outcome::answered;
            outcomeCopy = sendingCopy;
            outcomeNumber = sendingNumber;
        }
        triggerAsyncUpdate();
    }

    // Nothing answered (or only other devices did), or the port went or was opened anew during
    // the send (a code below 0).
    static bool foundNoInstrument(int result)
    {
        return result < 0 || result == MidiCommunicationError::Timeout || result == MidiCommunicationError::TargetDevice;
    }

    mutable std::mutex mutex;
    bool pending = false;
    bool sending = false;
    int threadStarts = 0;
    // Counts the values queued; an outcome says whether its value is still the newest.
    uint64_t queuedCount = 0;
    uint64_t sendingNumber = 0;
    enum class Outcome
    {
        none,
        answered,
        unanswered
    };
    Outcome outcome = Outcome::none;
    uint64_t outcomeNumber = 0;
    Value pendingCopy;
    Value sendingCopy;
    Value outcomeCopy;
    OutcomeHandler outcomeHandler;
    std::mutex& exchangeLock;
};
} // namespace x52718_midi
