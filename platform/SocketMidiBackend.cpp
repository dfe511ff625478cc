/*
 * Connects to a Unix stream socket at the configured path and shares that one connection among
 * every open source and destination handle. Each connection runs a reader thread that hands every
 * chunk it reads to the callback of each attached source, while handleMutex is held; writers are
 * serialised by writeMutex. The backend keeps only a weak pointer, so the connection lives as long
 * as some handle, or a handle's writer, still holds it. connect() reuses a live connection and
 * makes a fresh one once the old one is lost.
 */
#include "platform/SocketMidiBackend.h"

#include "platform/MidiChunkSender.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform
{
const char* const SocketMidiBackend::portName = "Socket Bridge - MIDI";

// An open source: the connection's reader hands each chunk straight to its callback, so a reply
// reaches the parser and the waiting exchange without passing through another thread. Closing
// detaches it under the lock the reader holds while it delivers, so no chunk arrives after the
// destructor has returned.
class SocketMidiBackend::SourceHandle final : public MidiBackend::Input
{
public:
    SourceHandle(std::shared_ptr<Connection> connectionToUse, ChunkCallback callbackToUse);
    ~SourceHandle() override;

    bool isLost() const override;

    const ChunkCallback callback;

private:
    std::shared_ptr<Connection> connection;
};

class SocketMidiBackend::Connection
{
public:
    // The descriptor belongs to this object from here on. The reader starts at once and may
    // deliver to handles as soon as they attach.
    explicit Connection(int socketToUse) : fd(socketToUse)
    {
        reader = std::thread([this] { run(); });
    }

    // The order matters: shutdown makes the blocked read return 0, so the reader leaves its loop
    // and can be joined. The descriptor is closed only after that, so the reader never reads a
    // descriptor number that has meanwhile been reused.
    ~Connection()
    {
        // Wakes the reader from its blocking read.
        ::shutdown(fd, SHUT_RDWR);
        reader.join();
        ::close(fd);
    }

    // Set by the reader at end of stream or on a read error, and by any write that fails.
    bool isLost() const { return lost.load(); }

    void attach(SourceHandle* handle)
    {
        std::lock_guard<std::mutex> lock(handleMutex);
        handles.push_back(handle);
    }

    void detach(SourceHandle* handle)
    {
        std::lock_guard<std::mutex> lock(handleMutex);
        handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
    }

    // Blocks until every byte is out, advancing past partial sends. MSG_NOSIGNAL turns a closed
    // peer into an EPIPE error instead of a SIGPIPE that would end the process. A send returning 0
    // or failing marks the connection lost and returns false.
    bool write(const uint8_t* data, int size)
    {
        std::lock_guard<std::mutex> lock(writeMutex);
        while (size > 0)
        {
            const auto written = ::send(fd, data, (size_t) size, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
            {
                lost = true;
                return false;
            }
            data += written;
            size -= (int) written;
        }
        return true;
    }

    // What the socket takes without waiting; 0 also while another writer is busy.
    int writeWithoutWaiting(const uint8_t* data, int size)
    {
        // Example: with 100 bytes asked and a socket that takes 60 before EAGAIN, this returns 60;
        // the caller keeps the other 40. A hard error returns -1 and marks the connection lost.
        std::unique_lock<std::mutex> lock(writeMutex, std::try_to_lock);
        if (! lock.owns_lock())
            return 0;
        int total = 0;
        while (total < size)
        {
            const auto written = ::send(fd, data + total, (size_t) (size - total), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            if (written <= 0)
            {
                lost = true;
                return -1;
            }
            total += (int) written;
        }
        return total;
    }

private:
    // Reads arrive in chunks of up to 4096 bytes, cut wherever a read ends, not at MIDI message
    // boundaries. Holding handleMutex for the callbacks is what makes detach wait for a delivery
    // in progress.
    void run()
    {
        pthread_setname_np(pthread_self(), "MidiSocketRead");
        uint8_t buffer[4096];
        for (;;)
        {
            const auto received = ::read(fd, buffer, sizeof(buffer));
            if (received < 0 && errno == EINTR)
                continue;
            if (received <= 0)
                break;
            std::lock_guard<std::mutex> lock(handleMutex);
            for (auto* handle : handles)
                handle->callback(buffer, (int) received);
        }
        lost = true;
    }

    const int fd;
    std::atomic<bool> lost { false };
    std::mutex handleMutex;
    std::vector<SourceHandle*> handles;
    std::mutex writeMutex;
    std::thread reader;
};

// callback is declared before connection, so it is set before attach makes it reachable from the
// reader thread.
SocketMidiBackend::SourceHandle::SourceHandle(std::shared_ptr<Connection> connectionToUse, ChunkCallback callbackToUse)
    : callback(std::move(callbackToUse)), connection(std::move(connectionToUse))
{
    connection->attach(this);
}

SocketMidiBackend::SourceHandle::~SourceHandle() { connection->detach(this); }

bool SocketMidiBackend::SourceHandle::isLost() const { return connection->isLost(); }

// An open destination: written through the connection, and lost with it.
class SocketMidiBackend::DestinationHandle final : public MidiChunkSender
{
public:
    // Both writers capture the shared pointer, so the connection stays open for as long as the
    // sender can still call them. The second argument is left empty.
    explicit DestinationHandle(const std::shared_ptr<Connection>& shared)
        : MidiChunkSender([shared](const uint8_t* data, int size) { return shared->write(data, size); },
                          std::function<void()> {},
                          [shared](const uint8_t* data, int size) { return shared->writeWithoutWaiting(data, size); }),
          connection(shared)
    {
    }

    bool isLost() const override { return connection->isLost(); }

private:
    const std::shared_ptr<Connection> connection;
};

SocketMidiBackend::SocketMidiBackend(const juce::String& socketPath) : path(socketPath) {}

SocketMidiBackend::~SocketMidiBackend() = default;

juce::StringArray SocketMidiBackend::getSourceNames() { return { portName }; }

juce::StringArray SocketMidiBackend::getDestinationNames() { return { portName }; }

// The mutex keeps two opens racing each other from making two connections. A live connection is
// reused; a lost one is replaced.
std::shared_ptr<SocketMidiBackend::Connection> SocketMidiBackend::connect()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (auto existing = connection.lock(); existing != nullptr && ! existing->isLost())
        return existing;

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto pathBytes = path.toStdString();
    // sun_path needs a terminating zero, which the zero-initialised address supplies. A path that
    // is empty, or one that fills the whole field (108 bytes on Linux), cannot be addressed, and
    // the open fails.
    if (pathBytes.empty() || pathBytes.size() >= sizeof(address.sun_path))
        return nullptr;
    std::memcpy(address.sun_path, pathBytes.data(), pathBytes.size());

    // SOCK_CLOEXEC keeps the descriptor out of programs this process executes.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(fd);
        return nullptr;
    }
    auto fresh = std::make_shared<Connection>(fd);
    connection = fresh;
    return fresh;
}

// Only index 0 exists; any other index gives no handle.
std::unique_ptr<MidiBackend::Input> SocketMidiBackend::openSource(int index, ChunkCallback callback)
{
    if (index != 0)
        return nullptr;
    auto shared = connect();
    if (shared == nullptr)
        return nullptr;

    // The handle keeps the connection alive.
    return std::make_unique<SourceHandle>(std::move(shared), std::move(callback));
}

std::unique_ptr<MidiBackend::Output> SocketMidiBackend::openDestination(int index)
{
    if (index != 0)
        return nullptr;
    auto shared = connect();
    if (shared == nullptr)
        return nullptr;
    return std::make_unique<DestinationHandle>(shared);
}
} // namespace platform
