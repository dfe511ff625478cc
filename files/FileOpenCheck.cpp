#include "files/FileOpenCheck.h"

#include <unistd.h>

namespace file
{
int openFailureCode(const juce::File& file)
{
    if (! file.existsAsFile())
        return 1;
    if (::access(file.getFullPathName().toRawUTF8(), R_OK) != 0)
        return 1;
    return 0;
}
} // namespace file
