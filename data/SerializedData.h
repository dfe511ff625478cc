/*
 * Wraps the byte block of one sectioned container: the section writer appends to it and the
 * section reader parses it, and copies and moves carry the block along.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// The bytes of one sectioned container.
class SerializedData
{
public:
    SerializedData() = default;
    explicit SerializedData(const juce::MemoryBlock& bytes) : block(bytes) {}
    virtual ~SerializedData() = default;

    SerializedData(const SerializedData&) = default;
    SerializedData& operator=(const SerializedData&) = default;
    SerializedData(SerializedData&&) noexcept = default;
    SerializedData& operator=(SerializedData&&) noexcept = default;

    juce::MemoryBlock block;
};
} // namespace data
