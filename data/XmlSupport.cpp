#include "data/XmlSupport.h"

#include "base/Utf8Text.h"
#include "platform/RegularFile.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace data::xml
{
juce::String toDocumentText(const juce::XmlElement& root)
{
    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = true;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return root.toString(format);
}

bool writeDocument(const juce::XmlElement& root, juce::MemoryBlock& out)
{
    out.reset();
    const auto text = toDocumentText(root);
    out.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return true;
}

namespace
{
// pugixml allocates through these hooks. While a parse runs, its allocations draw on a budget
// that grows with the document's length, so a file of tiny elements cannot take memory out of
// all proportion to its size.
thread_local size_t* parseBudget = nullptr;

void* allocateWithinBudget(size_t size)
{
    if (parseBudget != nullptr)
    {
        if (size > *parseBudget)
            return nullptr;
        *parseBudget -= size;
    }
    return std::malloc(size);
}

void release(void* block)
{
    std::free(block);
}

// Processing instructions and comments are not asked for and so are skipped; document type
// declarations are kept as nodes only so that a document holding one can be refused. No end of
// line or attribute whitespace normalisation: texts stay as they were written.
constexpr unsigned int parseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_escapes | pugi::parse_doctype;

bool isLayoutWhitespace(const char* text)
{
    for (; *text != 0; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    return true;
}

// Names and values after escape decoding: a character reference can name a code point that is
// not text (a surrogate), so they are checked again.
bool toText(const char* raw, juce::String& text)
{
    return utf8::decode(raw, std::strlen(raw), text);
}

// A tag or attribute name as the framework takes it. The parser takes every character beyond ASCII
// in a name, the framework's elements only those of XML's name ranges (not the multiplication
// sign, for one), so the framework's own rule decides.
bool toName(const char* raw, juce::String& name)
{
    return toText(raw, name) && juce::XmlElement::isValidXmlName(name);
}

// The distinct names of the read in progress on this thread, while a ReadNameBudget lives there.
thread_local std::unordered_set<std::string>* readNames = nullptr;

// Whether the names of a document fit what the read in progress has left, and if so, counts them
// against it.
bool admitToRead(const std::unordered_set<std::string_view>& names)
{
    if (readNames == nullptr)
        return true;
    std::vector<std::string> added;
    for (const auto name : names)
        if (readNames->count(std::string(name)) == 0)
            added.emplace_back(name);
    if (readNames->size() + added.size() > maxDistinctNames)
        return false;
    for (auto& name : added)
        readNames->insert(std::move(name));
    return true;
}

// Whether the tree names no more than maxDistinctNames tags and attributes, counted on the
// parser's own strings, alone and together with the read in progress. Walked in document order
// without recursion; a tree that is too large anyway ends the walk as soon as that shows.
bool hasFewDistinctNames(const pugi::xml_node& top)
{
    std::unordered_set<std::string_view> names;
    size_t nodes = 0;
    const auto add = [&](const char* name) {
        names.insert(name);
        return ++nodes <= maxNodes && names.size() <= maxDistinctNames;
    };
    for (auto node = top; node;)
    {
        if (node.type() == pugi::node_element)
        {
            if (! add(node.name()))
                return false;
            for (const auto attribute : node.attributes())
                if (! add(attribute.name()))
                    return false;
        }
        if (const auto child = node.first_child())
        {
            node = child;
            continue;
        }
        while (node && node != top && ! node.next_sibling())
            node = node.parent();
        if (! node || node == top)
            break;
        node = node.next_sibling();
    }
    return admitToRead(names);
}

// Builds the framework's tree with an explicit stack. Children are prepended in reverse order,
// which keeps each insertion constant in time.
std::unique_ptr<juce::XmlElement> convert(const pugi::xml_document& document)
{
    pugi::xml_node rootNode;
    for (const auto node : document.children())
    {
        if (node.type() == pugi::node_doctype || (node.type() == pugi::node_element && rootNode))
            return nullptr;
        if (node.type() == pugi::node_element)
            rootNode = node;
    }
    juce::String name;
    if (! rootNode || ! hasFewDistinctNames(rootNode) || ! toName(rootNode.name(), name))
        return nullptr;

    auto root = std::make_unique<juce::XmlElement>(name);
    struct Pending
    {
        pugi::xml_node source;
        juce::XmlElement* target;
        int depth;
    };
    std::vector<Pending> pending { { rootNode, root.get(), 1 } };
    size_t nodes = 1;

    while (! pending.empty())
    {
        const auto [source, target, depth] = pending.back();
        pending.pop_back();

        size_t attributes = 0;
        for (const auto attribute : source.attributes())
        {
            juce::String value;
            if (++attributes > maxAttributesPerElement || ++nodes > maxNodes || ! toName(attribute.name(), name)
                || ! toText(attribute.value(), value))
                return nullptr;
            target->setAttribute(juce::Identifier(name), value);
        }
        // A repeated name replaces the earlier attribute instead of adding one, which shows in the
        // count. (Asking for each name before setting it would compare it as text with every
        // earlier attribute; setting it compares pooled names by address.)
        if ((size_t) target->getNumAttributes() != attributes)
            return nullptr;

        bool hasChildElements = false;
        for (const auto child : source.children())
            hasChildElements = hasChildElements || child.type() == pugi::node_element;

        for (auto child = source.last_child(); child; child = child.previous_sibling())
        {
            const auto type = child.type();
            if (type == pugi::node_element)
            {
                if (depth >= maxNestingDepth || ++nodes > maxNodes || ! toName(child.name(), name))
                    return nullptr;
                auto* element = new juce::XmlElement(name);
                target->prependChildElement(element);
                pending.push_back({ child, element, depth + 1 });
            }
            else if (type == pugi::node_pcdata || type == pugi::node_cdata)
            {
                // Nothing to keep: an empty section, or whitespace that lays out child elements.
                if (*child.value() == 0 || (hasChildElements && isLayoutWhitespace(child.value())))
                    continue;
                juce::String text;
                if (++nodes > maxNodes || ! toText(child.value(), text))
                    return nullptr;
                target->prependChildElement(juce::XmlElement::createTextElement(text));
            }
        }
    }
    return root;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseDocument(const void* data, size_t size)
{
    if (data == nullptr)
        return nullptr;
    const auto* zero = std::memchr(data, 0, size);
    const auto length = zero != nullptr ? (size_t) (static_cast<const char*>(zero) - static_cast<const char*>(data)) : size;
    if (length == 0 || length > maxDocumentBytes || ! utf8::isValid(data, length))
        return nullptr;

    static const bool hooksInstalled = (pugi::set_memory_management_functions(allocateWithinBudget, release), true);
    juce::ignoreUnused(hooksInstalled);

    pugi::xml_document document;
    auto budget = 32 * 1024 * 1024 + 4 * length;
    parseBudget = &budget;
    const auto result = document.load_buffer(data, length, parseOptions, pugi::encoding_utf8);
    parseBudget = nullptr;
    if (! result)
        return nullptr;
    return convert(document);
}

std::unique_ptr<juce::XmlElement> parseDocument(const juce::String& text)
{
    // The raw length, not one counted by character: the string may hold bytes put there unchecked.
    const auto* raw = text.toRawUTF8();
    return parseDocument(raw, std::strlen(raw));
}

std::unique_ptr<juce::XmlElement> parseDocument(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (platform::readRegularFile(file, maxDocumentBytes, bytes) != platform::FileRead::read)
        return nullptr;
    return parseDocument(bytes.getData(), bytes.getSize());
}

ReadNameBudget::ReadNameBudget() : outermost(readNames == nullptr)
{
    if (outermost)
        readNames = &names;
}

ReadNameBudget::~ReadNameBudget()
{
    if (! outermost)
        return;
    readNames = nullptr;
    // The documents of the read are gone by now; what they alone named is collected at once
    // rather than when the pool next finds its half-minute up.
    if (! names.empty())
        juce::StringPool::getGlobalPool().garbageCollect();
}

const juce::XmlElement* getChildIgnoreCase(const juce::XmlElement& parent, const juce::String& name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase(name))
            return child;
    return nullptr;
}

juce::XmlElement* getChildIgnoreCase(juce::XmlElement& parent, const juce::String& name)
{
    return const_cast<juce::XmlElement*>(getChildIgnoreCase(static_cast<const juce::XmlElement&>(parent), name));
}

juce::String childText(const juce::XmlElement& parent, const juce::String& name)
{
    if (auto* child = getChildIgnoreCase(parent, name))
        return child->getAllSubText();
    return {};
}

int atoiRule(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;

    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = (*p == '-');
        ++p;
    }

    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (int) (*p - '0');
        if (value > (long long) INT_MAX + 1)
            value = (long long) INT_MAX + 1; // saturate; keep scanning the digits
        ++p;
    }
    if (negative)
        return (int) juce::jmax((long long) INT_MIN, -value);
    return (int) juce::jmin((long long) INT_MAX, value);
}
} // namespace data::xml
