#include "data/XmlSection.h"

#include "data/XmlSupport.h"

#include <cstring>

namespace data
{
juce::MemoryBlock XmlSection::encode(const juce::XmlElement& root)
{
    juce::MemoryBlock block;
    xml::writeDocument(root, block);
    const char terminator = 0;
    block.append(&terminator, 1);
    return block;
}

std::unique_ptr<juce::XmlElement> XmlSection::decode(const juce::MemoryBlock& section)
{
    if (section.isEmpty())
        return nullptr;

    const auto* bytes = static_cast<const char*>(section.getData());
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, section.getSize()));
    const auto length = end != nullptr ? static_cast<size_t>(end - bytes) : section.getSize();

    if (length == 0 || length > static_cast<size_t>(std::numeric_limits<int>::max()))
        return nullptr;

    // Checked first: decoding malformed UTF-8 would read past the end of the bytes.
    if (! juce::CharPointer_UTF8::isValidString(bytes, static_cast<int>(length)))
        return nullptr;

    return xml::parseDocument(juce::String::fromUTF8(bytes, static_cast<int>(length)));
}
} // namespace data
