/*
 * Finds a free name beside a damaged file by trying numbered names in turn, then either writes the
 * read bytes there as a new file or makes the name a hard link to the file itself. A name that is
 * already taken counts as the copy only when it holds the same bytes or is the same file, so a
 * repeated call returns the earlier copy instead of making another.
 */
#include "files/DamagedFileCopy.h"

#include "files/AtomicFileWriter.h"
#include "files/FileResultCodes.h"
#include "platform/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file
{
juce::File DamagedFileCopy::candidate(const juce::File& file, int number)
{
    // Number 1 gives "name.damaged" and 2 gives "name.damaged-2"; the suffix follows the whole
    // file name, extension included.
    return file.getSiblingFile(file.getFileName() + ".damaged" + (number > 1 ? "-" + juce::String(number) : juce::String()));
}

juce::File DamagedFileCopy::keep(const juce::File& file, const juce::MemoryBlock& bytes)
{
    for (int number = 1; number <= maxNames; ++number)
    {
        const auto copy = candidate(file, number);
        const int code = AtomicFileWriter::writeNew(copy, bytes);
        if (code == FileWriteError::NoError)
            return copy;
        // Only a taken name moves on to the next number; any other failure ends the search with no
        // copy.
        if (code != FileWriteError::DeleteFile)
            return {};
        // The name is taken: by this copy, made by an earlier start, or by something else.
        juce::MemoryBlock there;
        if (platform::readRegularFile(copy, bytes.getSize(), there) == platform::FileRead::read && there == bytes)
            return copy;
    }
    return {};
}

juce::File DamagedFileCopy::keepUnread(const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    struct stat original;
    if (::stat(path.c_str(), &original) != 0)
        return {};
    for (int number = 1; number <= maxNames; ++number)
    {
        const auto copy = candidate(file, number);
        const auto copyPath = copy.getFullPathName().toStdString();
        if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, copyPath.c_str(), 0) == 0)
            return copy;
        struct stat there;
        // EEXIST alone means the name is taken; any other error, such as a file system without
        // hard links, gives up.
        if (errno != EEXIST)
            return {};
        // lstat, not stat, so a symbolic link at the name is never taken for the copy; only the
        // same device and inode counts.
        if (::lstat(copyPath.c_str(), &there) == 0 && there.st_dev == original.st_dev && there.st_ino == original.st_ino)
            return copy;
    }
    return {};
}
} // namespace file
