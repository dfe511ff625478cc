#pragma once

#include <cstdint>
#include <vector>

// One complete MIDI message as received: its bytes and their count. Copies copy the bytes.
class CQVWMidiMessage
{
public:
    CQVWMidiMessage() = default;
    CQVWMidiMessage(const uint8_t* bytes, unsigned length);
    virtual ~CQVWMidiMessage() = default;

    CQVWMidiMessage(const CQVWMidiMessage&) = default;
    CQVWMidiMessage& operator=(const CQVWMidiMessage&) = default;
    CQVWMidiMessage(CQVWMidiMessage&&) = default;
    CQVWMidiMessage& operator=(CQVWMidiMessage&&) = default;

    const uint8_t* getData() const noexcept { return bytes.data(); }
    unsigned getLength() const noexcept { return (unsigned) bytes.size(); }
    uint8_t operator[](unsigned index) const noexcept { return bytes[index]; }

private:
    std::vector<uint8_t> bytes;
};
