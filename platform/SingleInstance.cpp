#include "platform/SingleInstance.h"

#include "base/Utf8Text.h"

#include <atomic>
#include <cerrno>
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
constexpr size_t maximumLineBytes = 64 * 1024;

bool fillAddress(const juce::File& file, sockaddr_un& address)
{
    const auto path = file.getFullPathName().toStdString();
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

bool writeAll(int descriptor, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::send(descriptor, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}
} // namespace

// Accepts connections on its own thread; each connection carries one line (UTF-8, up to the
// end of the stream), which is posted to the message thread.
class SingleInstance::Listener
{
public:
    Listener(int socketDescriptor, std::function<void(const juce::String&)>* handlerToCall)
        : listening(socketDescriptor), handler(std::make_shared<Handler>(handlerToCall))
    {
        if (::pipe2(wakePipe, O_CLOEXEC) != 0)
            wakePipe[0] = wakePipe[1] = -1;
        thread = std::thread([this] { run(); });
    }

    ~Listener()
    {
        // Posted lines still on their way find no handler.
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
        explicit Handler(std::function<void(const juce::String&)>* t) : target(t) {}
        std::function<void(const juce::String&)>* target; // message thread only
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

            const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            post(readLine(connection));
            ::close(connection);
        }
    }

    // Reads until the sender closes; a sender that stalls is given up after a short while, so
    // one stuck client cannot block the next start.
    std::string readLine(int connection)
    {
        std::string line;
        char buffer[4096];
        while (line.size() < maximumLineBytes)
        {
            pollfd descriptor { connection, POLLIN, 0 };
            if (::poll(&descriptor, 1, 2000) <= 0)
                break;
            const auto received = ::recv(connection, buffer, sizeof(buffer), 0);
            if (received < 0 && errno == EINTR)
                continue;
            if (received <= 0)
                break;
            line.append(buffer, (size_t) received);
        }
        return line;
    }

    void post(const std::string& bytes)
    {
        // Any local program can connect; what is not UTF-8 is dropped.
        juce::String text;
        if (! data::utf8::decode(bytes.data(), bytes.size(), text))
            return;
        juce::MessageManager::callAsync([target = handler, text] {
            if (target->target != nullptr && *target->target)
                (*target->target)(text);
        });
    }

    int listening;
    int wakePipe[2] { -1, -1 };
    std::shared_ptr<Handler> handler;
    std::atomic<bool> stopping { false };
    std::thread thread;
};

SingleInstance::SingleInstance(const juce::String& name, const juce::File& folder)
{
    if (folder != juce::File())
    {
        lockFile = folder.getChildFile(name + ".lock");
        socketFile = folder.getChildFile(name + ".socket");
    }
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
    return cleaned.isEmpty() ? name : name + "-" + cleaned.substring(0, 64);
}

juce::File SingleInstance::getRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/')
        if (juce::File(runtime).isDirectory())
            return juce::File(runtime);

    // The temporary folder is shared: use a folder that only this user can have made.
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("sorvatone-patch-archive-" + juce::String((int) ::getuid()));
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
    if (! fillAddress(socketFile, address))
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
    listener = std::make_unique<Listener>(descriptor, &onCommandLine);
    return true;
}

bool SingleInstance::sendToRunningInstance(const juce::String& commandLine, int timeoutMs)
{
    sockaddr_un address {};
    if (! fillAddress(socketFile, address))
        return false;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return false;
        if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        {
            const auto bytes = commandLine.toStdString();
            const bool sent = writeAll(descriptor, bytes.data(), bytes.size());
            ::close(descriptor);
            return sent;
        }
        ::close(descriptor);
        // The running instance may still be starting and not listen yet.
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep(50);
    }
}
} // namespace platform
