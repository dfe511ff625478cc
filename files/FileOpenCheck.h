#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// FileReadError::OpenFile when the file cannot be opened for reading at all: it is missing, it is
// a folder, a device or a FIFO, or the user may not read it; NoError otherwise. Such a file is not
// damaged, and the user must not be told that it is.
int openFailureCode(const juce::File& file);
} // namespace file
