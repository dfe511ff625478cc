#include "platform/MidiChunkSender.h"

#include <pthread.h>

namespace platform
{
MidiChunkSender::MidiChunkSender(Writer writerToUse, std::function<void()> closedToUse)
    : writer(std::move(writerToUse)), closed(std::move(closedToUse))
{
    thread = std::thread([this] { run(); });
}

MidiChunkSender::~MidiChunkSender()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
    if (closed)
        closed();
}

void MidiChunkSender::sendShort(const uint8_t* data, int size) { enqueue(data, size, {}); }

void MidiChunkSender::sendSysEx(const uint8_t* data, int size, std::function<void()> completion)
{
    enqueue(data, size, std::move(completion));
}

void MidiChunkSender::enqueue(const uint8_t* data, int size, std::function<void()> completion)
{
    if (size <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back({ std::vector<uint8_t>(data, data + size), std::move(completion) });
    }
    wake.notify_one();
}

void MidiChunkSender::run()
{
    pthread_setname_np(pthread_self(), "MidiSend");
    for (;;)
    {
        Pending next;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || ! queue.empty(); });
            if (stopping)
                return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        writer(next.bytes.data(), (int) next.bytes.size());
        // Reported also when the write failed: the sender only learns that the port is done.
        if (next.completion)
            next.completion();
    }
}
} // namespace platform
