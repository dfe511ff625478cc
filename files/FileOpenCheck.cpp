#include "files/FileOpenCheck.h"

#include "files/FileResultCodes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace file
{
int openFailureCode(const juce::File& file)
{
    // Only a regular file is read (links followed): a device or a FIFO cannot be opened as one.
    struct stat status {};
    if (::stat(file.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG(status.st_mode))
        return FileReadError::OpenFile;
    if (::access(file.getFullPathName().toRawUTF8(), R_OK) != 0)
        return FileReadError::OpenFile;
    return FileReadError::NoError;
}
} // namespace file
