#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <unordered_set>

// The one text form of every XML document the application writes, and the rules by which it
// reads XML from files, the clipboard and the preset index.
namespace data::xml
{
// UTF-8 declaration, an empty line, two-space indentation, attributes continued on a new line
// once a line passes 60 characters, every line ended by CR LF.
juce::String toDocumentText(const juce::XmlElement& root);
bool writeDocument(const juce::XmlElement& root, juce::MemoryBlock& out);

// Parses outside input with a parser made for it: no document type declarations (refused), no
// entity expansion, processing instructions and comments skipped, no recursion. The bytes up to
// the first zero byte must be UTF-8; the tree is built without recursion and refused when it
// nests deeper than maxNestingDepth, holds more than maxNodes elements, texts and attributes,
// or an element with more than maxAttributesPerElement attributes. Texts are kept exactly (line
// ends, whitespace-only content of an element without child elements); whitespace between
// child elements is layout and dropped. Returns null on any failure.
// The framework keeps every tag and attribute name in one process-wide sorted pool, where each
// new name costs time in proportion to the names already there and stays for a while after the
// document is gone. A document with more distinct names than maxDistinctNames (far more than any
// document of ours holds) is refused before any of its names reaches the pool; within a
// ReadNameBudget, the same holds for all the documents of one read together.
constexpr int maxNestingDepth = 64;
constexpr size_t maxDocumentBytes = 16 * 1024 * 1024;
constexpr size_t maxNodes = 200000;
constexpr size_t maxAttributesPerElement = 256;
constexpr size_t maxDistinctNames = 1024;
std::unique_ptr<juce::XmlElement> parseDocument(const void* data, size_t size);
std::unique_ptr<juce::XmlElement> parseDocument(const juce::String& text);
// Only a regular file is read (a FIFO or a link to a device is refused without blocking), and
// no more than maxDocumentBytes of it.
std::unique_ptr<juce::XmlElement> parseDocument(const juce::File& file);

// One read of outside input that may parse many documents (a file of many entries, a pasted
// container): while one lives on a thread, every document parsed there counts its names against
// one budget of maxDistinctNames distinct names for the whole read, and a document that would
// pass it is refused before any of its names reaches the pool. Our own files use a few dozen names
// in all, however many documents they hold. When the outermost budget of the thread ends, the pool
// lets go of the names no element holds any more, so that one read after another does not make
// the next one slower. A budget made while another lives on the thread joins it.
class ReadNameBudget
{
public:
    ReadNameBudget();
    ~ReadNameBudget();

    ReadNameBudget(const ReadNameBudget&) = delete;
    ReadNameBudget& operator=(const ReadNameBudget&) = delete;

private:
    std::unordered_set<std::string> names;
    bool outermost;
};

// First child whose tag name matches without regard to letter case, or null.
const juce::XmlElement* getChildIgnoreCase(const juce::XmlElement& parent, const juce::String& name);
juce::XmlElement* getChildIgnoreCase(juce::XmlElement& parent, const juce::String& name);

// Whole, untrimmed text content of the first matching child; empty when there is none.
juce::String childText(const juce::XmlElement& parent, const juce::String& name);

// Leading blanks, an optional sign, then digits up to the first other character; 0 when there
// are none. Values beyond the int range saturate.
int atoiRule(const juce::String& text);
} // namespace data::xml
