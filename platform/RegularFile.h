#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace platform
{
enum class FileRead
{
    read,
    notReadable, // missing, a folder, a device, a FIFO, a socket, or no permission
    tooLarge,
};

// Reads a whole file, but only a regular one (links followed): anything else is refused without
// blocking and without reading a byte, so that a FIFO or a link to a device cannot stall or
// flood the caller. The cap counts the bytes actually read, whatever size the file claims; more
// than maxBytes gives tooLarge. On any result but read, bytes is left empty.
FileRead readRegularFile(const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes);
} // namespace platform
