#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Replaces a file with bytes built in memory: they go to a temporary file beside the target
// (private while it replaces a file), which is then renamed over it, so a failed save never leaves
// the old file damaged or gone. A symbolic link is written through (the file at the end of its
// chain is replaced, the link stays) where the kernel itself would follow it: in a folder that is
// sticky and writable by everyone (such as /tmp), only a link of this user or of the folder's owner
// is followed, whatever the system's setting. A replaced file of this user's own (any file, for
// root) keeps its permissions (its access ACL, or its permission bits where the file system keeps
// no ACLs), and its group (and owner) where this user may give them, all measured of the file at
// the place the rename goes to; a new file, and one that replaces another user's file (which must
// not open the user's bytes to anyone), gets what open(O_CREAT, 0666) gives it: the folder's
// default ACL, else 0666 less the umask.
// The rename separates a hard link from the file's other names.
class AtomicFileWriter
{
public:
    // Returns a write result code: NoError written; DeleteFile a file exists at the target and
    // cannot be replaced (also one this user may not write, or not a regular file, or a link that
    // is not followed, in which case nothing is written anywhere); OpenFile the target is a
    // folder, a link loop or cannot be created; WriteData the bytes could not all be written
    // (nothing at the target changed).
    static int write(const juce::File& target, const void* data, size_t size);
    static int write(const juce::File& target, const juce::MemoryBlock& bytes)
    {
        return write(target, bytes.getData(), bytes.getSize());
    }

    // Writes a new file in the same way, only where nothing is at the name: a file, a folder or a
    // link there (followed or not) is left alone, and DeleteFile returned.
    static int writeNew(const juce::File& target, const void* data, size_t size);
    static int writeNew(const juce::File& target, const juce::MemoryBlock& bytes)
    {
        return writeNew(target, bytes.getData(), bytes.getSize());
    }
};
} // namespace file
