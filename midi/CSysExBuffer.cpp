/*
 * Holds the collecting and overflow flags of the message in progress; once maxSize bytes are held,
 * the next append empties the storage and later appends do nothing until begin or abandon.
 */
#include "midi/CSysExBuffer.h"

void CSysExBuffer::begin()
{
    bytes.clear();
    collecting = true;
    overflowed = false;
}

void CSysExBuffer::abandon()
{
    bytes.clear();
    collecting = false;
    overflowed = false;
}

void CSysExBuffer::append(uint8_t byte)
{
    if (overflowed)
        return;
    if (bytes.size() >= maxSize)
    {
        overflowed = true;
        bytes.clear();
        return;
    }
    bytes.push_back(byte);
}
