#include "platform/SingleInstance.h"

#include "platform/EnvironmentValue.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform
{
namespace
{
using Clock = std::chrono::steady_clock;

// A hand-over is a few file names; anything longer is not one.
constexpr size_t maximumMessageBytes = 1024 * 1024;
// How long the running instance waits for one later start to send its list.
constexpr int connectionReadMs = 2000;
constexpr char header[] = "sorvatone-patch-archive hand-over 1\n";
// The running instance's answer once it has taken a list.
constexpr char confirmation = '+';

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? (int) left : 0;
}

bool fillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

// Waits for the descriptor to become ready for the events until the deadline.
bool awaitReady(int descriptor, short events, Clock::time_point deadline)
{
    for (;;)
    {
        pollfd entry { descriptor, events, 0 };
        const int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

bool writeAll(int descriptor, const char* data, size_t size, Clock::time_point deadline)
{
    while (size > 0)
    {
        if (! awaitReady(descriptor, POLLOUT, deadline))
            return false;
        const auto written = ::send(descriptor, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}

// A folder named by an environment variable: an absolute path in UTF-8, else an invalid File.
juce::File folderFromEnvironment(const char* variable)
{
    return EnvironmentValue(variable).absoluteFolder().value_or(juce::File());
}
} // namespace

// Accepts connections on its own thread; each connection carries one framed list up to the end
// of its stream. A whole, well-formed list is confirmed to its sender and posted to the message
// thread; anything else is dropped.
class SingleInstance::Listener
{
public:
    Listener(int socketDescriptor, std::function<void(const List&)>* handlerToCall)
        : listening(socketDescriptor), handler(std::make_shared<Handler>(handlerToCall))
    {
        if (::pipe2(wakePipe, O_CLOEXEC) != 0)
            wakePipe[0] = wakePipe[1] = -1;
        thread = std::thread([this] { run(); });
    }

    ~Listener()
    {
        // Posted lists still on their way find no handler.
        handler->target = nullptr;
        stopping = true;
        if (wakePipe[1] >= 0)
        {
            const char byte = 0;
            [[maybe_unused]] const auto ignored = ::write(wakePipe[1], &byte, 1);
        }
        thread.join();
        ::close(listening);
        for (int descriptor : wakePipe)
            if (descriptor >= 0)
                ::close(descriptor);
    }

private:
    struct Handler
    {
        explicit Handler(std::function<void(const List&)>* t) : target(t) {}
        std::function<void(const List&)>* target; // message thread only
    };

    void run()
    {
        while (! stopping)
        {
            pollfd descriptors[2] = { { listening, POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
            const int count = wakePipe[0] >= 0 ? 2 : 1;
            if (::poll(descriptors, (nfds_t) count, wakePipe[0] >= 0 ? -1 : 200) <= 0)
                continue;
            if (stopping || (descriptors[0].revents & POLLIN) == 0)
                continue;

            const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0)
                continue;
            std::string message;
            List list;
            // Confirmed before it is posted: a sender that has given up meanwhile (it closed its
            // end) is not confirmed, and its list is not opened behind the alert it showed.
            if (readMessage(connection, message) && unframe(message, list)
                && ::send(connection, &confirmation, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                post(std::move(list));
            ::close(connection);
        }
    }

    // Reads until the sender ends its stream, within one bound for the whole message, so that a
    // sender that stalls or trickles cannot hold the next start.
    static bool readMessage(int connection, std::string& message)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(connectionReadMs);
        char buffer[4096];
        for (;;)
        {
            if (! awaitReady(connection, POLLIN, deadline))
                return false;
            const auto received = ::recv(connection, buffer, sizeof(buffer), 0);
            if (received < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (received < 0)
                return false;
            if (received == 0)
                return true;
            if (message.size() + (size_t) received > maximumMessageBytes)
                return false;
            message.append(buffer, (size_t) received);
        }
    }

    void post(List list)
    {
        juce::MessageManager::callAsync([target = handler, list = std::move(list)] {
            if (target->target != nullptr && *target->target)
                (*target->target)(list);
        });
    }

    int listening;
    int wakePipe[2] { -1, -1 };
    std::shared_ptr<Handler> handler;
    std::atomic<bool> stopping { false };
    std::thread thread;
};

std::string SingleInstance::frame(const List& list)
{
    std::string message(header);
    for (const auto& item : list)
    {
        const auto framed = std::to_string(item.size()) + ":" + item + ",";
        // A list too long for the running instance to take keeps the strings that fit.
        if (message.size() + framed.size() > maximumMessageBytes)
            break;
        message += framed;
    }
    return message;
}

bool SingleInstance::unframe(const std::string& message, List& list)
{
    const size_t headerSize = sizeof(header) - 1;
    if (message.compare(0, headerSize, header) != 0)
        return false;
    List items;
    size_t position = headerSize;
    while (position < message.size())
    {
        // The length: decimal digits, no leading zero, and no longer than the message.
        size_t length = 0;
        const size_t digitsStart = position;
        while (position < message.size() && message[position] >= '0' && message[position] <= '9'
               && position - digitsStart < 8)
            length = length * 10 + (size_t) (message[position++] - '0');
        const size_t digits = position - digitsStart;
        if (digits == 0 || (digits > 1 && message[digitsStart] == '0') || position >= message.size()
            || message[position] != ':')
            return false;
        ++position;
        if (length > message.size() - position || message.size() - position - length < 1
            || message[position + length] != ',')
            return false;
        auto item = message.substr(position, length);
        if (item.find('\0') != std::string::npos)
            return false;
        items.push_back(std::move(item));
        position += length + 1;
    }
    list = std::move(items);
    return true;
}

SingleInstance::SingleInstance(const juce::String& name, const juce::File& folder)
{
    if (folder == juce::File())
        return;
    lockFile = folder.getChildFile(name + ".lock");
    socketFile = folder.getChildFile(name + ".socket");
    // A socket's address holds little more than a hundred bytes, which a deep temporary folder
    // exceeds. The same socket file is then reached through this process's descriptor of its
    // folder, so that it stays in the folder checked as private to the user.
    if (socketFile.getFullPathName().getNumBytesAsUTF8() >= sizeof(sockaddr_un::sun_path))
        folderDescriptor = ::open(folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

SingleInstance::~SingleInstance()
{
    listener.reset();
    if (lockDescriptor >= 0)
    {
        // The socket goes before the lock, so a new instance never removes a live one's socket.
        ::unlink(socketFile.getFullPathName().toRawUTF8());
        ::close(lockDescriptor);
    }
    if (folderDescriptor >= 0)
        ::close(folderDescriptor);
}

std::string SingleInstance::socketAddressPath() const
{
    if (folderDescriptor >= 0)
        return "/proc/self/fd/" + std::to_string(folderDescriptor) + "/" + socketFile.getFileName().toStdString();
    return socketFile.getFullPathName().toStdString();
}

juce::String SingleInstance::nameForDisplay(const juce::String& name, const char* display)
{
    juce::String shown(display != nullptr ? display : "");
    // The screen number after the display number names the same display.
    const int colon = shown.lastIndexOfChar(':');
    if (colon >= 0)
    {
        const int dot = shown.indexOfChar(colon, '.');
        if (dot > colon)
            shown = shown.substring(0, dot);
    }
    juce::String cleaned;
    for (auto p = shown.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        cleaned << juce::String::charToString(plain ? c : (juce::juce_wchar) '_');
    }
    // Short enough that the socket's name fits a socket address behind a folder descriptor.
    return cleaned.isEmpty() ? name : name + "-" + cleaned.substring(0, 48);
}

juce::File SingleInstance::getRuntimeFolder()
{
    if (const auto runtime = folderFromEnvironment("XDG_RUNTIME_DIR"); runtime != juce::File() && runtime.isDirectory())
        return runtime;

    // The temporary folder is shared: use a folder that only this user can have made.
    auto temporary = folderFromEnvironment("TMPDIR");
    if (temporary == juce::File())
        temporary = juce::File("/tmp");
    const auto folder = temporary.getChildFile("sorvatone-patch-archive-" + juce::String((int) ::getuid()));
    const auto path = folder.getFullPathName();
    ::mkdir(path.toRawUTF8(), 0700);
    struct stat info {};
    if (::lstat(path.toRawUTF8(), &info) != 0 || ! S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0)
        return {};
    return folder;
}

bool SingleInstance::acquire()
{
    if (lockFile == juce::File())
        return true;

    lockDescriptor = ::open(lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockDescriptor < 0)
        return true;
    if (::flock(lockDescriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const bool taken = errno == EWOULDBLOCK;
        ::close(lockDescriptor);
        lockDescriptor = -1;
        return ! taken;
    }

    // Holding the lock, any socket file left here belongs to an instance that is gone.
    sockaddr_un address {};
    if (! fillAddress(socketAddressPath(), address))
        return true;
    ::unlink(address.sun_path);

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return true;
    const auto oldMask = ::umask(077);
    const bool bound = ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(oldMask);
    if (! bound || ::listen(descriptor, 8) != 0)
    {
        ::close(descriptor);
        return true;
    }
    listener = std::make_unique<Listener>(descriptor, &onHandOver);
    return true;
}

bool SingleInstance::sendToRunningInstance(const List& list, int timeoutMs)
{
    sockaddr_un address {};
    if (! fillAddress(socketAddressPath(), address))
        return false;

    // Every step is bounded: a running instance that is stopped (a debugger, SIGSTOP) leaves its
    // queue of connections full, and a blocking connect would wait for as long as it is stopped.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int descriptor = -1;
    for (;;)
    {
        descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (descriptor < 0)
            return false;
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
            break;
        ::close(descriptor);
        // The running instance may still be starting and not listen yet, or its queue is full.
        if (millisecondsUntil(deadline) == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    const auto message = frame(list);
    char answer = 0;
    const bool confirmed = writeAll(descriptor, message.data(), message.size(), deadline)
                           && ::shutdown(descriptor, SHUT_WR) == 0 && awaitReady(descriptor, POLLIN, deadline)
                           && ::recv(descriptor, &answer, 1, MSG_DONTWAIT) == 1 && answer == confirmation;
    ::close(descriptor);
    return confirmed;
}
} // namespace platform
