#include "platform/MidiChunkSender.h"

#include <pthread.h>

namespace platform
{
MidiChunkSender::MidiChunkSender(Writer writerToUse, std::function<void()> closedToUse, ImmediateWriter immediateWriterToUse)
    : writer(std::move(writerToUse)), closed(std::move(closedToUse)), immediateWriter(std::move(immediateWriterToUse))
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

bool MidiChunkSender::isIdle()
{
    std::lock_guard<std::mutex> lock(mutex);
    return queue.empty() && ! writing;
}

void MidiChunkSender::enqueue(const uint8_t* data, int size, std::function<void()> completion)
{
    if (size <= 0)
        return;
    if (writeAtOnce(data, size, completion))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back({ std::vector<uint8_t>(data, data + size), std::move(completion) });
    }
    wake.notify_one();
}

// True when the message was taken here: written whole (its completion has run), or what the
// port did not take at once queued for the send thread in front of anything handed over
// meanwhile. False when the send thread is busy or has work queued.
bool MidiChunkSender::writeAtOnce(const uint8_t* data, int size, std::function<void()>& completion)
{
    if (! immediateWriter)
        return false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping || writing || ! queue.empty())
            return false;
        writing = true;
    }
    const int written = immediateWriter(data, size);
    const bool done = written < 0 || written >= size;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        writing = false;
        if (! done)
            queue.push_front({ std::vector<uint8_t>(data + written, data + size), std::move(completion) });
        // Messages handed over meanwhile waited for this write to end.
        queued = ! queue.empty();
    }
    if (queued)
        wake.notify_one();
    // Reported also when the write failed, as the send thread does.
    if (done && completion)
        completion();
    return true;
}

void MidiChunkSender::run()
{
    pthread_setname_np(pthread_self(), "MidiSend");
    for (;;)
    {
        Pending next;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || (! writing && ! queue.empty()); });
            if (stopping)
                return;
            next = std::move(queue.front());
            queue.pop_front();
            writing = true;
        }
        writer(next.bytes.data(), (int) next.bytes.size());
        {
            std::lock_guard<std::mutex> lock(mutex);
            writing = false;
        }
        // Reported also when the write failed: the sender only learns that the port is done.
        if (next.completion)
            next.completion();
    }
}
} // namespace platform
