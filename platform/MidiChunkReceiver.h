#pragma once

#include "platform/MidiBackend.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>

namespace platform
{
// An open source of a backend: chunks pushed by the backend (from any thread) are handed to the
// callback in order on this handle's own receive thread. The destructor first detaches the
// handle from its backend, then joins the thread, so no chunk arrives after it has returned.
class MidiChunkReceiver : public MidiBackend::Input
{
public:
    using Detach = std::function<void(MidiChunkReceiver*)>;

    MidiChunkReceiver(MidiBackend::ChunkCallback callback, Detach detach);
    ~MidiChunkReceiver() override;

    void push(const uint8_t* data, int size);

    // The backend calls it when the port's connection has gone.
    void markLost() noexcept { lost = true; }
    bool isLost() const override { return lost; }

    // True when every chunk pushed so far has been through the callback.
    bool isIdle();

private:
    void run();

    MidiBackend::ChunkCallback callback;
    Detach detach;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::vector<uint8_t>> chunks;
    bool handing = false; // a chunk is in the callback
    bool stopping = false;
    std::atomic<bool> lost { false };
    std::thread thread;
};
} // namespace platform
