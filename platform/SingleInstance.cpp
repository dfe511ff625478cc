#include "platform/SingleInstance.h"

#include "platform/EnvironmentValue.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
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
// How long the running instance waits for one later start to send its list. Connections are
// served side by side, so one that stalls holds no other.
constexpr int connectionReadMs = 2000;
// Connections served at once; more wait in the socket's queue.
constexpr size_t maximumConnections = 32;
constexpr char header[] = "sorvatone-patch-archive hand-over 1\n";
// The running instance's answers: the list was taken, or it is ending and takes nothing more.
constexpr char confirmation = '+';
constexpr char refusal = '-';
// Between two tries of a later start whose running instance is starting or ending.
constexpr int retryMs = 50;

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

// True when the process at the other end of the connected socket is this user (the credentials
// it connected or listened with).
bool peerIsThisUser(int descriptor)
{
    ucred credentials {};
    socklen_t size = sizeof(credentials);
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof(credentials)
        && credentials.uid == ::geteuid();
}

// The folder at the path, opened without following a link, when it is this user's and nobody
// else has any access to it; -1 otherwise. What is checked is what was opened: a folder swapped
// in under the same name afterwards is never reached through this descriptor.
int openPrivateFolder(const juce::File& folder)
{
    if (folder == juce::File())
        return -1;
    const int descriptor = ::open(folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || ! S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
    {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool isPrivateFolder(const juce::File& folder)
{
    const int descriptor = openPrivateFolder(folder);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// A folder named by an environment variable: an absolute path in UTF-8, else an invalid File.
juce::File folderFromEnvironment(const char* variable)
{
    return EnvironmentValue(variable).absoluteFolder().value_or(juce::File());
}
} // namespace

// Whether lists are still taken, and the lists confirmed but not yet handed to the message
// thread's handler. Shared by the listener's thread, the messages it posts and the instance.
struct SingleInstance::Gate
{
    explicit Gate(std::function<void(const List&)>* handler)
        : target(handler) {}

    std::mutex mutex;
    bool taking = true;                       // guarded by mutex
    int underWay = 0;                         // guarded by mutex
    std::function<void(const List&)>* target; // message thread only
};

// Accepts connections on its own thread and serves them side by side; each connection carries
// one framed list up to the end of its stream. A peer of another user is closed unheard. A
// whole, well-formed list is confirmed to its sender and posted to the message thread while
// lists are taken, and refused once the instance is ending; anything else is dropped.
class SingleInstance::Listener
{
public:
    Listener(int socketDescriptor, std::shared_ptr<Gate> gateToUse)
        : listening(socketDescriptor), gate(std::move(gateToUse))
    {
        if (::pipe2(wakePipe, O_CLOEXEC) != 0)
            wakePipe[0] = wakePipe[1] = -1;
        thread = std::thread([this] { run(); });
    }

    ~Listener()
    {
        // Posted lists still on their way find no handler.
        gate->target = nullptr;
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
    struct Connection
    {
        int descriptor;
        std::string message;
        Clock::time_point deadline;
    };

    void run()
    {
        std::vector<Connection> connections;
        std::vector<pollfd> descriptors;
        while (! stopping)
        {
            // Each connection gets its own bound for its whole message, so that a sender that
            // stalls or trickles holds neither the next start nor one beside it.
            const auto now = Clock::now();
            for (auto it = connections.begin(); it != connections.end();)
            {
                if (it->deadline <= now)
                {
                    ::close(it->descriptor);
                    it = connections.erase(it);
                }
                else
                    ++it;
            }
            int timeoutMs = wakePipe[0] >= 0 ? -1 : 200;
            for (const auto& connection : connections)
                if (const int left = millisecondsUntil(connection.deadline) + 1; timeoutMs < 0 || left < timeoutMs)
                    timeoutMs = left;

            descriptors.clear();
            descriptors.push_back({ wakePipe[0], POLLIN, 0 });
            // A full table leaves the next ones in the socket's queue until a place is free.
            descriptors.push_back({ connections.size() < maximumConnections ? listening : -1, POLLIN, 0 });
            for (const auto& connection : connections)
                descriptors.push_back({ connection.descriptor, POLLIN, 0 });
            if (::poll(descriptors.data(), (nfds_t) descriptors.size(), timeoutMs) <= 0 || stopping)
                continue;

            // From the end, so that a finished connection's removal leaves the others' places.
            for (size_t index = connections.size(); index-- > 0;)
            {
                if (descriptors[index + 2].revents == 0)
                    continue;
                if (serve(connections[index]))
                {
                    ::close(connections[index].descriptor);
                    connections.erase(connections.begin() + (std::ptrdiff_t) index);
                }
            }
            if ((descriptors[1].revents & POLLIN) != 0)
                acceptWaiting(connections);
        }
        for (const auto& connection : connections)
            ::close(connection.descriptor);
    }

    void acceptWaiting(std::vector<Connection>& connections)
    {
        while (connections.size() < maximumConnections)
        {
            const int descriptor = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (descriptor < 0)
                return;
            // Another user's process is not heard: what it sends could open a file in this
            // user's name.
            if (! peerIsThisUser(descriptor))
            {
                ::close(descriptor);
                continue;
            }
            connections.push_back({ descriptor, {}, Clock::now() + std::chrono::milliseconds(connectionReadMs) });
        }
    }

    // Reads what has arrived; true when the connection is done with (its list answered, or
    // dropped).
    bool serve(Connection& connection)
    {
        char buffer[4096];
        for (;;)
        {
            const auto received = ::recv(connection.descriptor, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (received < 0 && errno == EINTR)
                continue;
            if (received < 0)
                return errno != EAGAIN;
            if (received == 0)
                break;
            if (connection.message.size() + (size_t) received > maximumMessageBytes)
                return true;
            connection.message.append(buffer, (size_t) received);
        }
        List list;
        if (unframe(connection.message, list))
            answer(connection.descriptor, std::move(list));
        return true;
    }

    // Confirmed before it is posted: a sender that has given up meanwhile (it closed its end) is
    // not confirmed, and its list is not opened behind the alert it showed. Under the gate's lock,
    // so that the instance's decision to end sees every list confirmed before it.
    void answer(int descriptor, List list)
    {
        const std::lock_guard<std::mutex> lock(gate->mutex);
        const char reply = gate->taking ? confirmation : refusal;
        if (::send(descriptor, &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1 || reply != confirmation)
            return;
        ++gate->underWay;
        juce::MessageManager::callAsync([target = gate, list = std::move(list)] {
            {
                const std::lock_guard<std::mutex> guard(target->mutex);
                --target->underWay;
            }
            if (target->target != nullptr && *target->target)
                (*target->target)(list);
        });
    }

    int listening;
    int wakePipe[2] { -1, -1 };
    std::shared_ptr<Gate> gate;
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
    : lockName(name + ".lock"), socketName(name + ".socket"), folderDescriptor(openPrivateFolder(folder))
{
}

SingleInstance::~SingleInstance()
{
    listener.reset();
    if (lockDescriptor >= 0)
    {
        // The socket goes before the lock, so a new instance never removes a live one's socket.
        ::unlinkat(folderDescriptor, socketName.toRawUTF8(), 0);
        ::close(lockDescriptor);
    }
    if (folderDescriptor >= 0)
        ::close(folderDescriptor);
}

std::string SingleInstance::socketAddressPath() const
{
    // Through the descriptor, whatever the folder's path: it is the folder that was checked, and
    // a socket's address holds little more than a hundred bytes, which a deep temporary folder
    // exceeds.
    return "/proc/self/fd/" + std::to_string(folderDescriptor) + "/" + socketName.toStdString();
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
    // Another user's folder, one others may enter, or a link (which could be turned elsewhere)
    // would let someone else listen in this user's place.
    if (const auto runtime = folderFromEnvironment("XDG_RUNTIME_DIR"); isPrivateFolder(runtime))
        return runtime;

    // The temporary folder is shared: use a folder that only this user can have made.
    auto temporary = folderFromEnvironment("TMPDIR");
    if (temporary == juce::File())
        temporary = juce::File("/tmp");
    const auto folder = temporary.getChildFile("sorvatone-patch-archive-" + juce::String((int) ::getuid()));
    ::mkdir(folder.getFullPathName().toRawUTF8(), 0700);
    return isPrivateFolder(folder) ? folder : juce::File();
}

bool SingleInstance::acquire()
{
    if (folderDescriptor < 0)
        return true;

    lockDescriptor = ::openat(folderDescriptor, lockName.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    ::unlinkat(folderDescriptor, socketName.toRawUTF8(), 0);

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    gate = std::make_shared<Gate>(&onHandOver);
    listener = std::make_unique<Listener>(descriptor, gate);
    return true;
}

bool SingleInstance::stopTaking()
{
    if (gate == nullptr)
        return true;
    const std::lock_guard<std::mutex> lock(gate->mutex);
    if (gate->underWay > 0)
        return false;
    gate->taking = false;
    return true;
}

void SingleInstance::stopTakingAnyway()
{
    if (gate == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(gate->mutex);
    gate->taking = false;
}

SingleInstance::Delivery SingleInstance::sendToRunningInstance(const List& list, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        const auto attempt = deliver(list, deadline);
        if (attempt == Attempt::taken)
            return Delivery::taken;
        if (attempt == Attempt::refused)
            return Delivery::refused;
        // The running instance may still be starting and not listen yet, or its queue is full.
        if (attempt != Attempt::nobodyListening || millisecondsUntil(deadline) == 0)
            return Delivery::notAnswered;
        std::this_thread::sleep_for(std::chrono::milliseconds(retryMs));
    }
}

SingleInstance::Start SingleInstance::startOrHandOver(const List& list, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        if (acquire())
            return Start::running;
        const auto attempt = deliver(list, deadline);
        if (attempt == Attempt::taken)
            return Start::handedOver;
        // Refused by an instance that is ending, none listening yet (starting, or gone between
        // its lock and its socket), or closed before it answered (it ended meanwhile): nothing
        // was taken, and the lock may be free by the next try.
        const bool tryAgain = attempt == Attempt::refused || attempt == Attempt::nobodyListening || attempt == Attempt::closedUnanswered;
        if (! tryAgain || millisecondsUntil(deadline) == 0)
            return Start::notAnswered;
        std::this_thread::sleep_for(std::chrono::milliseconds(retryMs));
    }
}

SingleInstance::Attempt SingleInstance::deliver(const List& list, Clock::time_point deadline)
{
    sockaddr_un address {};
    if (folderDescriptor < 0 || ! fillAddress(socketAddressPath(), address))
        return Attempt::nobodyListening;

    // Every step is bounded: a running instance that is stopped (a debugger, SIGSTOP) leaves its
    // queue of connections full, and a blocking connect would wait for as long as it is stopped.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return Attempt::nobodyListening;
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(descriptor);
        return Attempt::nobodyListening;
    }
    // The names go to this user's own instance only.
    if (! peerIsThisUser(descriptor))
    {
        ::close(descriptor);
        return Attempt::anotherUser;
    }

    const auto message = frame(list);
    const bool sent = writeAll(descriptor, message.data(), message.size(), deadline) && ::shutdown(descriptor, SHUT_WR) == 0;
    // A reply that came just as the bound ran out counts: the running instance has taken it.
    if (sent)
        awaitReady(descriptor, POLLIN, deadline);
    char reply = 0;
    const auto received = ::recv(descriptor, &reply, 1, MSG_DONTWAIT);
    const int error = received < 0 ? errno : 0;
    ::close(descriptor);
    if (sent && received == 1 && reply == confirmation)
        return Attempt::taken;
    if (sent && received == 1 && reply == refusal)
        return Attempt::refused;
    // An instance that ends closes what it has not answered. A connection it had not taken in
    // yet, or not read to the end, comes back reset rather than ended, and may fail the sending.
    if (received == 0 || error == ECONNRESET || error == EPIPE)
        return Attempt::closedUnanswered;
    return Attempt::unanswered;
}
} // namespace platform
