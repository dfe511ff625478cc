#include "files/AtomicFileWriter.h"

#include "files/FileResultCodes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file
{
namespace
{
// The kernel's own limit on links followed in a row (ELOOP beyond it).
constexpr int maxLinksFollowed = 40;

// The path a save replaces: symbolic links at the end of the path are followed, chains included,
// each relative target from its link's folder, so that the file the link stands for gets the new
// bytes and the link stays. Empty for a loop or a link that cannot be read.
std::string finalTarget(std::string path)
{
    for (int followed = 0; followed <= maxLinksFollowed; ++followed)
    {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || ! S_ISLNK(info.st_mode))
            return path;
        char link[PATH_MAX];
        const auto length = ::readlink(path.c_str(), link, sizeof link);
        if (length <= 0 || (size_t) length >= sizeof link)
            return {};
        const std::string next(link, (size_t) length);
        path = next.front() == '/' ? next : path.substr(0, path.rfind('/') + 1) + next;
    }
    return {};
}

// The process's umask, read without setting it (umask() sets it, for every thread at once).
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return (mode_t) std::strtoul(line.c_str() + 6, nullptr, 8);
    const auto mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The new bytes' file beside the path they go to, under a short name of fixed length (so that any
// name that fits the folder can be saved) and private while it is written (mkstemp makes it 0600).
// It is removed again unless it was renamed into place.
class TemporaryBeside
{
public:
    explicit TemporaryBeside(const std::string& target)
        : path(target.substr(0, target.rfind('/') + 1) + ".svtnXXXXXX")
    {
        fd = ::mkstemp(path.data());
        created = fd >= 0;
    }
    ~TemporaryBeside()
    {
        close();
        if (created && ! placed)
            ::unlink(path.c_str());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    bool opened() const noexcept { return fd >= 0; }

    bool writeAll(const void* data, size_t size)
    {
        for (size_t done = 0; done < size;)
        {
            const auto written = ::write(fd, static_cast<const char*>(data) + done, size - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += (size_t) written;
        }
        return true;
    }

    // The owner and group of the file it replaces where this user may give them (root may give
    // both, others a group they belong to), then its permission bits. When the group cannot be
    // kept, the group is given no more than everyone else, so nobody gains access by the save.
    void takeOwnershipAndMode(const struct stat& old)
    {
        mode_t mode = old.st_mode & 0777;
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, (uid_t) -1, old.st_gid) != 0)
            mode = (mode & ~(mode_t) S_IRWXG) | ((mode & S_IRWXO) << 3);
        ::fchmod(fd, mode);
    }

    void takeMode(mode_t mode) { ::fchmod(fd, mode); }

    // Synced and closed, so that the rename never puts an incomplete file in place.
    bool finish()
    {
        const bool synced = ::fsync(fd) == 0;
        return close() && synced;
    }

    bool renameTo(const std::string& target)
    {
        placed = std::rename(path.c_str(), target.c_str()) == 0;
        return placed;
    }

private:
    bool close()
    {
        if (fd < 0)
            return true;
        const bool closed = ::close(fd) == 0;
        fd = -1;
        return closed;
    }

    std::string path;
    int fd = -1;
    bool created = false;
    bool placed = false;
};
} // namespace

int AtomicFileWriter::write(const juce::File& target, const void* data, size_t size)
{
    const auto path = finalTarget(target.getFullPathName().toStdString());
    if (path.empty())
        return FileWriteError::OpenFile;

    struct stat folder;
    if (::stat(path.substr(0, path.rfind('/') + 1).c_str(), &folder) != 0 || ! S_ISDIR(folder.st_mode))
        return FileWriteError::OpenFile;

    struct stat old;
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return FileWriteError::OpenFile;
    // A file this user may not write is left alone rather than replaced behind its permissions;
    // whatever is not a regular file (a device, a FIFO a link may lead to) is not replaced either.
    if (replacing && (! S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
        return FileWriteError::DeleteFile;
    const int cannotPlace = replacing ? FileWriteError::DeleteFile : FileWriteError::OpenFile;

    TemporaryBeside temporary(path);
    if (! temporary.opened())
        return cannotPlace;
    if (! temporary.writeAll(data, size))
        return FileWriteError::WriteData;
    if (replacing)
        temporary.takeOwnershipAndMode(old);
    else
        temporary.takeMode(0666 & ~currentUmask());
    if (! temporary.finish())
        return FileWriteError::WriteData;

    // rename() swaps the name atomically; the old file stays whole until it succeeds.
    if (! temporary.renameTo(path))
        return cannotPlace;
    return FileWriteError::NoError;
}
} // namespace file
