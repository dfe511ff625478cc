#include "files/AtomicFileWriter.h"

#include "files/FileResultCodes.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/acl.h>
#include <sys/random.h>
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

// Names tried for the temporary file before giving up: each is random, so a clash is rare.
constexpr int maxNamesTried = 100;

// Six letters or digits, random where the kernel has randomness to give without waiting.
std::string randomLetters()
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> calls { 0 };
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != (ssize_t) sizeof bits)
        bits = (std::uint64_t) std::chrono::steady_clock::now().time_since_epoch().count();
    // Each call differs even where the clock has not moved; O_EXCL settles any clash that is left.
    bits ^= ++calls * 0x9E3779B97F4A7C15ull;
    std::string text(6, ' ');
    for (auto& c : text)
    {
        c = letters[bits % (sizeof letters - 1)];
        bits /= sizeof letters - 1;
    }
    return text;
}

// The access ACL's entry of a kind (the owning group's, everyone else's); null when it has none.
acl_entry_t entryTagged(acl_t acl, acl_tag_t wanted)
{
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (::acl_get_tag_type(entry, &tag) == 0 && tag == wanted)
            return entry;
    }
    return nullptr;
}

// Gives the owning group's entry what everyone else may do; false when the ACL could not be changed.
bool limitGroupToOthers(acl_t acl)
{
    const auto group = entryTagged(acl, ACL_GROUP_OBJ);
    const auto others = entryTagged(acl, ACL_OTHER);
    acl_permset_t othersMay = nullptr;
    return group != nullptr && others != nullptr && ::acl_get_permset(others, &othersMay) == 0
        && ::acl_set_permset(group, othersMay) == 0;
}

// The new bytes' file beside the path they go to, under a short name of fixed length (so that any
// name that fits the folder can be saved). It is made as open(O_CREAT) makes any file, so that the
// kernel gives it what the folder gives new files (the umask or the folder's default ACL, a setgid
// folder's group) under the mode asked for: 0600 keeps it private while it is written when it
// takes a replaced file's permissions afterwards; a new file is made 0666 and keeps what it was
// given, which is what the saved file ends with anyway. It is removed again unless it was renamed
// into place.
class TemporaryBeside
{
public:
    TemporaryBeside(const std::string& target, mode_t mode)
    {
        const auto folder = target.substr(0, target.rfind('/') + 1);
        for (int tried = 0; tried < maxNamesTried && fd < 0; ++tried)
        {
            path = folder + ".svtn" + randomLetters();
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0 && errno != EEXIST)
                break;
        }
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
    // both, others a group they belong to), then its permissions: its access ACL where the file
    // system keeps ACLs (the mode's group bits are then the ACL's mask, not the group's access),
    // else its permission bits. When the group cannot be kept, the group is given no more than
    // everyone else, so nobody gains access by the save.
    void takeOwnershipAndPermissions(const std::string& replaced, const struct stat& old)
    {
        const bool groupKept = ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, (uid_t) -1, old.st_gid) == 0;
        if (acl_t acl = ::acl_get_file(replaced.c_str(), ACL_TYPE_ACCESS))
        {
            // Left as it was made (only its owner may use it) where the ACL cannot be carried over.
            if (groupKept || limitGroupToOthers(acl))
                ::acl_set_fd(fd, acl);
            ::acl_free(acl);
            return;
        }
        mode_t mode = old.st_mode & 0777;
        if (! groupKept)
            mode = (mode & ~(mode_t) S_IRWXG) | ((mode & S_IRWXO) << 3);
        ::fchmod(fd, mode);
    }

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

    TemporaryBeside temporary(path, replacing ? 0600 : 0666);
    if (! temporary.opened())
        return cannotPlace;
    if (! temporary.writeAll(data, size))
        return FileWriteError::WriteData;
    if (replacing)
        temporary.takeOwnershipAndPermissions(path, old);
    if (! temporary.finish())
        return FileWriteError::WriteData;

    // rename() swaps the name atomically; the old file stays whole until it succeeds.
    if (! temporary.renameTo(path))
        return cannotPlace;
    return FileWriteError::NoError;
}
} // namespace file
