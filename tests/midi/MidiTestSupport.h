/*
 * Test helpers for the MIDI port layer. A listener records every callback it receives, in arrival
 * order, under a mutex, so a test thread can wait for events delivered from other threads. A scope
 * guard makes a fresh in-process virtual backend the process-wide backend and clears it when
 * destroyed. A fixed identity request gives tests a message to send through opened ports.
 */
#pragma once

#include "midi/CQVWMidi.h"
#include "platform/MidiBackend.h"
#include "platform/VirtualMidiBackend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace svtn_test
{
using Bytes = std::vector<uint8_t>;

// Records what a port layer delivers, in order.
class RecordingMidiListener : public CQVWMidiListener
{
public:
    struct Event
    {
        enum Kind
        {
            shortMessage,
            sysEx,
            sysExData,
            sysExSent,
            setupChanged
        } kind;
        Bytes bytes;
        // Holds the byte count for sysExData, the sent length for sysExSent and a + b for
        // setupChanged; it stays zero for whole messages.
        int count = 0;
    };

    void shortMessageReceived(CQVWMidi*, const CQVWMidiMessage& message) override
    {
        add({ Event::shortMessage, Bytes(message.getData(), message.getData() + message.getLength()), 0 });
    }
    void sysExReceived(CQVWMidi*, const CQVWMidiMessage& message) override
    {
        add({ Event::sysEx, Bytes(message.getData(), message.getData() + message.getLength()), 0 });
    }
    void sysExDataReceived(CQVWMidi*, int count, const uint8_t* bytes) override
    {
        add({ Event::sysExData, Bytes(bytes, bytes + count), count });
    }
    void sysExSent(CQVWMidi*, int length) override { add({ Event::sysExSent, {}, length }); }
    // Only the sum of the two arguments is kept, so the separate values cannot be told apart
    // afterwards.
    void midiSetupChanged(CQVWMidi*, int a, int b) override { add({ Event::setupChanged, {}, a + b }); }

    std::vector<Event> getEvents() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }

    // Whole messages (short and system-exclusive) in order.
    std::vector<Bytes> getMessages() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Bytes> messages;
        for (const auto& event : events)
            if (event.kind == Event::shortMessage || event.kind == Event::sysEx)
                messages.push_back(event.bytes);
        return messages;
    }

    size_t countOf(Event::Kind kind) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        size_t count = 0;
        for (const auto& event : events)
            count += event.kind == kind ? 1 : 0;
        return count;
    }

    // Returns false if fewer than count events of the kind exist when timeoutMs runs out. The
    // predicate recounts every recorded event on each wake, so events recorded before the call
    // also count, until clear() drops them.
    bool waitFor(Event::Kind kind, size_t count, int timeoutMs = 10000) const
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            size_t seen = 0;
            for (const auto& event : events)
                seen += event.kind == kind ? 1 : 0;
            return seen >= count;
        });
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
    }

private:
    // The notify comes after the lock is released, so a waiter woken in waitFor can take the mutex
    // at once.
    void add(Event event)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(std::move(event));
        }
        changed.notify_all();
    }

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Event> events;
};

// Makes a fresh in-process backend the process's backend for one test, and forgets it after.
class ScopedVirtualBackend
{
public:
    ScopedVirtualBackend() : backend(std::make_shared<platform::VirtualMidiBackend>())
    {
        platform::MidiBackend::setCurrent(backend);
    }
    // Sets the current backend to nullptr rather than restoring an earlier one, so when an inner
    // scope ends, no backend is current even though an outer scope is still alive.
    ~ScopedVirtualBackend() { platform::MidiBackend::setCurrent(nullptr); }

    platform::VirtualMidiBackend& operator*() const { return *backend; }
    platform::VirtualMidiBackend* operator->() const { return backend.get(); }
    const std::shared_ptr<platform::VirtualMidiBackend>& get() const { return backend; }

private:
    std::shared_ptr<platform::VirtualMidiBackend> backend;
};

inline const Bytes identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
} // namespace svtn_test
