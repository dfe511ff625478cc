#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace data
{
// The XML sections of a container: the document text in UTF-8 followed by one NUL byte.
class XmlSection
{
public:
    static juce::MemoryBlock encode(const juce::XmlElement& root);

    // The text up to the first NUL (or the end), parsed with the guarded parser; null when it
    // is not valid UTF-8 or does not parse.
    static std::unique_ptr<juce::XmlElement> decode(const juce::MemoryBlock& section);
};
} // namespace data
