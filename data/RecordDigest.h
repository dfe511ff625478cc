#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// The digest every record keeps of its binary: MD5 (RFC 1321) as 32 lower-case hexadecimal
// digits. Computed here because the modules the application links carry no MD5.
class RecordDigest
{
public:
    static juce::String of(const void* bytes, size_t size);
};
} // namespace data
