#include "files/AtomicFileWriter.h"

#include "files/FileResultCodes.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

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

// An open descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int opened = -1) noexcept : fd(opened) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const noexcept { return fd; }
    bool valid() const noexcept { return fd >= 0; }

private:
    int fd;
};

// A name in a folder held open: every step of a save works on that folder, whatever later
// happens to the path that led there.
struct Place
{
    Descriptor folder;
    std::string name;
};

// The folder part of a path opened (relative to from), and its last name. A path that ends in a
// folder ("dir/", "..") leaves the name as that folder's.
bool openPlace(int from, const std::string& path, Place& place)
{
    const auto slash = path.rfind('/');
    const auto folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    place.folder = Descriptor(::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    return place.folder.valid();
}

bool namesAFolder(const std::string& name)
{
    return name.empty() || name == "." || name == "..";
}

// The kernel's rule for following a link (fs.protected_symlinks), kept here whatever the system's
// setting: in a folder that is sticky and writable by everyone (such as /tmp), where anyone may
// plant a link under a name another user will write to, a link is followed only when it belongs to
// the one who follows it or to the folder's owner.
bool mayFollow(int folder, const struct stat& link)
{
    struct stat holder;
    if (::fstat(folder, &holder) != 0)
        return false;
    constexpr mode_t sharedAndSticky = S_ISVTX | S_IWOTH;
    return (holder.st_mode & sharedAndSticky) != sharedAndSticky || link.st_uid == ::geteuid() || link.st_uid == holder.st_uid;
}

// The place a save replaces: symbolic links at the end of the path are followed, chains included,
// each relative target from its link's folder, so that the file the link stands for gets the new
// bytes and the link stays. Each link is checked and read in the folder it was found in, so the
// link followed is the one checked. A write result code when the path cannot be followed: a loop,
// a link that cannot be read or names a folder (OpenFile), a link the kernel would not follow
// (DeleteFile: something is at the name that this save may not replace).
int finalPlace(const std::string& path, Place& place)
{
    if (! openPlace(AT_FDCWD, path, place))
        return FileWriteError::OpenFile;
    for (int followed = 0; followed <= maxLinksFollowed; ++followed)
    {
        if (namesAFolder(place.name))
            return FileWriteError::OpenFile;
        struct stat entry;
        if (::fstatat(place.folder.get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISLNK(entry.st_mode))
            return FileWriteError::NoError;
        if (! mayFollow(place.folder.get(), entry))
            return FileWriteError::DeleteFile;
        char link[PATH_MAX];
        const auto length = ::readlinkat(place.folder.get(), place.name.c_str(), link, sizeof link);
        if (length <= 0 || (size_t) length >= sizeof link)
            return FileWriteError::OpenFile;
        const std::string next(link, (size_t) length);
        Place target;
        // (An absolute target is opened from the root: openat passes over the folder then.)
        if (! openPlace(place.folder.get(), next, target))
            return FileWriteError::OpenFile;
        place = std::move(target);
    }
    return FileWriteError::OpenFile;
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

// The path by which a file held open is reached through its descriptor, for the calls that take
// only a path (the ACL library's); /proc shows the very file the descriptor holds.
std::string pathThrough(const Descriptor& file)
{
    return "/proc/self/fd/" + std::to_string(file.get());
}

// The file a save replaces, held open (O_PATH, the name's own entry, no link followed) at the
// place the rename goes to, so that all that is measured of it (its kind, whether this user may
// write it, its owner, mode and ACL) is of this one file, whatever comes to the name meanwhile.
struct Replaced
{
    Descriptor file;
    struct stat status
    {
    };

    explicit Replaced(const Place& place)
        : file(::openat(place.folder.get(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC))
    {
        if (file.valid() && ::fstat(file.get(), &status) != 0)
            file = Descriptor();
    }

    bool exists() const noexcept { return file.valid(); }

    // (A kernel older than faccessat2 takes no empty name; /proc reaches the same file then.)
    bool writable() const
    {
        if (::faccessat(file.get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0)
            return true;
        return errno == EINVAL && ::faccessat(AT_FDCWD, pathThrough(file).c_str(), W_OK, AT_EACCESS) == 0;
    }

    // Only this user's own file gives its access to what replaces it: a file another user put at
    // the name (in a folder both may write) must not open the user's bytes to anyone. Root keeps
    // any file as its owner had it.
    bool givesItsAccess() const
    {
        const auto user = ::geteuid();
        return user == 0 || status.st_uid == user;
    }
};

// The new bytes' file beside the name they go to, in the same folder, under a short name of fixed
// length (so that any name that fits the folder can be saved). It is made as open(O_CREAT) makes
// any file, so that the kernel gives it what the folder gives new files (the umask or the folder's
// default ACL, a setgid folder's group) under the mode asked for: 0600 keeps it private while it
// is written when it takes a replaced file's permissions afterwards; a new file is made 0666 and
// keeps what it was given, which is what the saved file ends with anyway. It is removed again
// unless it was renamed into place.
class TemporaryBeside
{
public:
    TemporaryBeside(const Place& target, mode_t mode) : folder(target.folder.get())
    {
        for (int tried = 0; tried < maxNamesTried && fd < 0; ++tried)
        {
            name = ".svtn" + randomLetters();
            fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        created = fd >= 0;
    }
    ~TemporaryBeside()
    {
        close();
        if (created && ! placed)
            ::unlinkat(folder, name.c_str(), 0);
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
    void takeOwnershipAndPermissions(const Replaced& replaced)
    {
        const auto& old = replaced.status;
        const bool groupKept = ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, (uid_t) -1, old.st_gid) == 0;
        if (acl_t acl = ::acl_get_file(pathThrough(replaced.file).c_str(), ACL_TYPE_ACCESS))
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

    // The rename swaps the name atomically; the old file stays whole until it succeeds.
    bool renameTo(const Place& target)
    {
        placed = ::renameat(folder, name.c_str(), target.folder.get(), target.name.c_str()) == 0;
        return placed;
    }

    // Put in place only where nothing is at the name yet, a link included: the kernel refuses
    // the name when it is taken, at the moment the file takes it. Where the file system cannot
    // rename that way, a second name made for the file does the same, and the temporary one goes;
    // where it has neither, the name is looked at just before the rename.
    bool placeAsNew(const Place& target)
    {
        const int to = target.folder.get();
        const char* const newName = target.name.c_str();
        placed = ::renameat2(folder, name.c_str(), to, newName, RENAME_NOREPLACE) == 0;
        if (placed || (errno != EINVAL && errno != ENOSYS))
            return placed;
        if (::linkat(folder, name.c_str(), to, newName, 0) == 0)
        {
            placed = true;
            ::unlinkat(folder, name.c_str(), 0);
            return true;
        }
        if (errno == EEXIST)
            return false;
        struct stat there;
        if (::fstatat(to, newName, &there, AT_SYMLINK_NOFOLLOW) == 0)
        {
            errno = EEXIST;
            return false;
        }
        return renameTo(target);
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

    const int folder;
    std::string name;
    int fd = -1;
    bool created = false;
    bool placed = false;
};

// How the bytes are put at their place.
enum class Placing
{
    replace,   // over the file there
    create,    // as a new file
    createOnly // as a new file, only while nothing is at the name
};

// Writes the bytes beside the place and puts them there; takeFrom, when given, is the replaced
// file whose ownership and permissions the new one takes (else it is made as any new file is).
int writeBeside(const Place& place, const void* data, size_t size, Placing placing, const Replaced* takeFrom)
{
    const bool replacing = placing == Placing::replace;
    const int cannotPlace = replacing ? FileWriteError::DeleteFile : FileWriteError::OpenFile;
    TemporaryBeside temporary(place, takeFrom != nullptr ? 0600 : 0666);
    if (! temporary.opened())
        return cannotPlace;
    if (! temporary.writeAll(data, size))
        return FileWriteError::WriteData;
    if (takeFrom != nullptr)
        temporary.takeOwnershipAndPermissions(*takeFrom);
    if (! temporary.finish())
        return FileWriteError::WriteData;
    if (placing == Placing::createOnly ? ! temporary.placeAsNew(place) : ! temporary.renameTo(place))
        return errno == EEXIST ? FileWriteError::DeleteFile : cannotPlace;
    return FileWriteError::NoError;
}
} // namespace

int AtomicFileWriter::write(const juce::File& target, const void* data, size_t size)
{
    Place place;
    if (const int code = finalPlace(target.getFullPathName().toStdString(), place); code != FileWriteError::NoError)
        return code;

    const Replaced old(place);
    if (! old.exists())
        return writeBeside(place, data, size, Placing::create, nullptr);
    if (S_ISDIR(old.status.st_mode))
        return FileWriteError::OpenFile;
    // A file this user may not write is left alone rather than replaced behind its permissions;
    // whatever is not a regular file (a device, a FIFO a link may lead to) is not replaced either.
    if (! S_ISREG(old.status.st_mode) || ! old.writable())
        return FileWriteError::DeleteFile;
    return writeBeside(place, data, size, Placing::replace, old.givesItsAccess() ? &old : nullptr);
}

int AtomicFileWriter::writeNew(const juce::File& target, const void* data, size_t size)
{
    Place place;
    if (! openPlace(AT_FDCWD, target.getFullPathName().toStdString(), place) || namesAFolder(place.name))
        return FileWriteError::OpenFile;
    return writeBeside(place, data, size, Placing::createOnly, nullptr);
}
} // namespace file
