#include "files/AtomicFileWriter.h"

#include "files/FileResultCodes.h"

#include <cstdio>

namespace file
{
int AtomicFileWriter::write(const juce::File& target, const void* data, size_t size)
{
    if (target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return FileWriteError::OpenFile;

    const bool replacing = target.existsAsFile();
    const int cannotPlace = replacing ? FileWriteError::DeleteFile : FileWriteError::OpenFile;

    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out(temporary.getFile(), 0);
        if (! out.openedOk())
            return cannotPlace;
        if (size > 0 && ! out.write(data, size))
            return FileWriteError::WriteData;
        out.flush();
        if (out.getStatus().failed())
            return FileWriteError::WriteData;
    }

    // rename() swaps the name atomically; the old file stays whole until it succeeds.
    if (std::rename(temporary.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return cannotPlace;
    return FileWriteError::NoError;
}
} // namespace file
