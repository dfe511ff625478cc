#pragma once

#include "platform/MidiBackend.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace platform
{
// An open destination of a backend: messages are written in order by the handle's own send
// thread through the backend's writer; a system-exclusive message's completion runs on that
// thread after its bytes were written. Closing drops what is still queued, joins the thread and
// then lets the backend release the port.
class MidiChunkSender : public MidiBackend::Output
{
public:
    // Writes one message to the port; false when it could not be written.
    using Writer = std::function<bool(const uint8_t* data, int size)>;

    explicit MidiChunkSender(Writer writer, std::function<void()> closed = {});
    ~MidiChunkSender() override;

    void sendShort(const uint8_t* data, int size) override;
    void sendSysEx(const uint8_t* data, int size, std::function<void()> completion) override;

private:
    struct Pending
    {
        std::vector<uint8_t> bytes;
        std::function<void()> completion;
    };

    void enqueue(const uint8_t* data, int size, std::function<void()> completion);
    void run();

    Writer writer;
    std::function<void()> closed;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Pending> queue;
    bool stopping = false;
    std::thread thread;
};
} // namespace platform
