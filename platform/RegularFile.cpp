#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
struct ScopedDescriptor
{
    explicit ScopedDescriptor(int d) : fd(d) {}
    ~ScopedDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
    int fd;
};

FileRead readAll(int fd, size_t maxBytes, juce::MemoryBlock& bytes)
{
    constexpr size_t chunk = 64 * 1024;
    size_t total = 0;
    for (;;)
    {
        // One byte beyond the cap is asked for, so that a file of exactly maxBytes is told apart
        // from a longer one.
        const auto wanted = std::min(chunk, maxBytes + 1 - total);
        if (bytes.getSize() < total + wanted)
            bytes.setSize(std::max(total + wanted, std::min(bytes.getSize() * 2, maxBytes + 1)));
        const auto got = ::read(fd, static_cast<char*>(bytes.getData()) + total, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileRead::notReadable;
        if (got == 0)
            break;
        total += (size_t) got;
        if (total > maxBytes)
            return FileRead::tooLarge;
    }
    bytes.setSize(total);
    return FileRead::read;
}
} // namespace

FileRead readRegularFile(const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return FileRead::notReadable;

    // Non-blocking, so that opening a FIFO returns at once; what was opened is then checked,
    // not the path, which another process could change in between.
    ScopedDescriptor descriptor(::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (descriptor.fd < 0 || ::fstat(descriptor.fd, &info) != 0 || ! S_ISREG(info.st_mode))
        return FileRead::notReadable;
    // A file that says it is larger is not read at all; one that grows while it is read is
    // stopped by the cap.
    if ((unsigned long long) info.st_size > (unsigned long long) maxBytes)
        return FileRead::tooLarge;

    const auto result = readAll(descriptor.fd, maxBytes, bytes);
    if (result != FileRead::read)
        bytes.reset();
    return result;
}
} // namespace platform
