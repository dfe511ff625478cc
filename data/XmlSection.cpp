/*
 * Encodes a document as its standard text plus one NUL byte; decoding parses only up to that NUL
 * through the guarded parser.
 */
#include "data/XmlSection.h"

#include "data/XmlSupport.h"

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
    return xml::parseDocument(section.getData(), section.getSize());
}
} // namespace data
