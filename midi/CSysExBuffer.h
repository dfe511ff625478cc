#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The system-exclusive message being collected from an input, F0 included. Its storage grows
// as needed and is kept for the next message. A message longer than maxSize is not stored any
// further and is dropped when it ends.
class CSysExBuffer
{
public:
    static constexpr size_t maxSize = 64 * 1024;

    virtual ~CSysExBuffer() = default;

    // Empties the buffer and starts collecting a new message.
    void begin();
    // Empties the buffer and stops collecting.
    void abandon();
    void append(uint8_t byte);

    bool isCollecting() const noexcept { return collecting; }
    bool hasOverflowed() const noexcept { return overflowed; }
    const uint8_t* getData() const noexcept { return bytes.data(); }
    size_t getSize() const noexcept { return bytes.size(); }

private:
    bool collecting = false;
    bool overflowed = false;
    std::vector<uint8_t> bytes;
};
