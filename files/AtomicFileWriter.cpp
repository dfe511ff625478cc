#include "files/AtomicFileWriter.h"

#include <cstdio>

namespace file
{
int AtomicFileWriter::write(const juce::File& target, const void* data, size_t size)
{
    if (target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return 2;

    const bool replacing = target.existsAsFile();
    const int cannotPlace = replacing ? 1 : 2;

    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out(temporary.getFile(), 0);
        if (! out.openedOk())
            return cannotPlace;
        if (size > 0 && ! out.write(data, size))
            return 3;
        out.flush();
        if (out.getStatus().failed())
            return 3;
    }

    // rename() swaps the name atomically; the old file stays whole until it succeeds.
    if (std::rename(temporary.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return cannotPlace;
    return 0;
}
} // namespace file
