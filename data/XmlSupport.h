#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The one text form of every XML document the application writes, and the rules by which it
// reads XML from files, the clipboard and the preset index.
namespace data::xml
{
// UTF-8 declaration, an empty line, two-space indentation, attributes continued on a new line
// once a line passes 60 characters, every line ended by CR LF.
juce::String toDocumentText(const juce::XmlElement& root);
bool writeDocument(const juce::XmlElement& root, juce::MemoryBlock& out);

// Parses outside input. Documents with a DOCTYPE or entity declarations, or nested deeper than
// maxNestingDepth, are refused before they reach the parser (JUCE's parser expands nested
// entities without bound and recurses once per level). Returns null on any failure.
constexpr int maxNestingDepth = 64;
std::unique_ptr<juce::XmlElement> parseDocument(const juce::String& text);
std::unique_ptr<juce::XmlElement> parseDocument(const void* data, size_t size);

// True when the text passes the checks above (exposed for tests).
bool isSafeToParse(const juce::String& text);

// First child whose tag name matches without regard to letter case, or null.
const juce::XmlElement* getChildIgnoreCase(const juce::XmlElement& parent, const juce::String& name);
juce::XmlElement* getChildIgnoreCase(juce::XmlElement& parent, const juce::String& name);

// Whole, untrimmed text content of the first matching child; empty when there is none.
juce::String childText(const juce::XmlElement& parent, const juce::String& name);

// Leading blanks, an optional sign, then digits up to the first other character; 0 when there
// are none. Values beyond the int range saturate.
int atoiRule(const juce::String& text);
} // namespace data::xml
