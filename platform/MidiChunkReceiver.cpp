/*
 * Queues the chunks that the backend pushes and hands them, one at a time, to the callback on a
 * thread started at construction. The mutex guards the queue and the handing and stopping flags.
 * The condition variable wakes the thread for each push and for the stop.
 */
#include "platform/MidiChunkReceiver.h"

#include <pthread.h>

namespace platform
{
MidiChunkReceiver::MidiChunkReceiver(MidiBackend::ChunkCallback callbackToUse, Detach detachToUse)
    : callback(std::move(callbackToUse)), detach(std::move(detachToUse))
{
    thread = std::thread([this] { run(); });
}

MidiChunkReceiver::~MidiChunkReceiver()
{
    // Detached first so the backend stops pushing. Chunks still queued when the stop comes are
    // dropped, not delivered.
    if (detach)
        detach(this);
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void MidiChunkReceiver::push(const uint8_t* data, int size)
{
    if (size <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping)
            return;
        chunks.emplace_back(data, data + size);
    }
    wake.notify_one();
}

bool MidiChunkReceiver::isIdle()
{
    std::lock_guard<std::mutex> lock(mutex);
    return chunks.empty() && ! handing;
}

void MidiChunkReceiver::run()
{
    pthread_setname_np(pthread_self(), "MidiReceive");
    for (;;)
    {
        std::vector<uint8_t> chunk;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || ! chunks.empty(); });
            if (stopping)
                return;
            chunk = std::move(chunks.front());
            chunks.pop_front();
            handing = true;
        }
        // Called outside the lock, so push never waits for the callback, and handing keeps isIdle
        // false meanwhile.
        callback(chunk.data(), (int) chunk.size());
        std::lock_guard<std::mutex> lock(mutex);
        handing = false;
    }
}
} // namespace platform
