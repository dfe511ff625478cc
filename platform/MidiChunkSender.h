#pragma once

#include "platform/MidiBackend.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>

namespace platform
{
// An open destination of a backend: messages are written in order by the handle's own send
// thread through the backend's writer; a system-exclusive message's completion runs on that
// thread after its bytes were written. Closing drops what is still queued, joins the thread and
// then lets the backend release the port.
//
// With a writer that never blocks, a message handed over while nothing is queued or being
// written goes out at once on the caller's thread, and its completion runs there too: an
// exchange then needs no hand-over to the send thread and back. What that writer cannot take at
// once is queued for the send thread as usual, so the order of the bytes never changes.
class MidiChunkSender : public MidiBackend::Output
{
public:
    // Writes one message to the port; false when it could not be written.
    using Writer = std::function<bool(const uint8_t* data, int size)>;
    // Writes what the port takes without waiting: the number of bytes written (0 when it would
    // have to wait), or -1 when the port has failed.
    using ImmediateWriter = std::function<int(const uint8_t* data, int size)>;

    explicit MidiChunkSender(Writer writer, std::function<void()> closed = {}, ImmediateWriter immediateWriter = {});
    ~MidiChunkSender() override;

    void sendShort(const uint8_t* data, int size) override;
    void sendSysEx(const uint8_t* data, int size, std::function<void()> completion) override;

    // True when every message handed over so far has been written.
    bool isIdle();

    // The backend calls it when the port's connection has gone.
    void markLost() noexcept { lost = true; }
    bool isLost() const override { return lost; }

private:
    struct Pending
    {
        std::vector<uint8_t> bytes;
        std::function<void()> completion;
    };

    void enqueue(const uint8_t* data, int size, std::function<void()> completion);
    bool writeAtOnce(const uint8_t* data, int size, std::function<void()>& completion);
    void run();

    Writer writer;
    std::function<void()> closed;
    ImmediateWriter immediateWriter;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Pending> queue;
    bool writing = false; // a message is being written, by the send thread or a caller
    bool stopping = false;
    std::atomic<bool> lost { false };
    std::thread thread;
};
} // namespace platform
