#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Replaces a file with bytes built in memory: they go to a temporary file beside the target,
// which is then renamed over it, so a failed save never leaves the old file damaged or gone.
class AtomicFileWriter
{
public:
    // Returns a write result code: NoError written; DeleteFile a file exists at the target and
    // cannot be replaced; OpenFile the target is a folder or cannot be created; WriteData the
    // bytes could not all be written (nothing at the target changed).
    static int write(const juce::File& target, const void* data, size_t size);
    static int write(const juce::File& target, const juce::MemoryBlock& bytes)
    {
        return write(target, bytes.getData(), bytes.getSize());
    }
};
} // namespace file
