#include "data/XmlSupport.h"

#include <climits>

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

bool isSafeToParse(const juce::String& text)
{
    auto p = text.getCharPointer();
    int depth = 0;

    auto startsWith = [](juce::String::CharPointerType at, const char* literal, bool ignoreCase)
    {
        for (; *literal != 0; ++literal, ++at)
        {
            const auto c = *at;
            if (c == 0)
                return false;
            if (ignoreCase ? juce::CharacterFunctions::toUpperCase(c) != (juce::juce_wchar) juce::CharacterFunctions::toUpperCase((juce::juce_wchar) *literal)
                           : c != (juce::juce_wchar) *literal)
                return false;
        }
        return true;
    };
    auto skipPast = [](juce::String::CharPointerType& at, const char* terminator)
    {
        const auto found = juce::CharacterFunctions::find(at, juce::CharPointer_ASCII(terminator));
        if (found.isEmpty())
            return false;
        at = found + (int) strlen(terminator);
        return true;
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (startsWith(p, "<!--", false))
        {
            if (! skipPast(p, "-->"))
                return true; // unterminated: the parser reports it
            continue;
        }
        if (startsWith(p, "<![CDATA[", false))
        {
            if (! skipPast(p, "]]>"))
                return true;
            continue;
        }
        if (startsWith(p, "<!DOCTYPE", true) || startsWith(p, "<!ENTITY", true))
            return false;
        if (startsWith(p, "<?", false))
        {
            if (! skipPast(p, "?>"))
                return true;
            continue;
        }
        if (startsWith(p, "</", false))
        {
            --depth;
            ++p;
            continue;
        }

        // An opening tag: find its end, skipping quoted attribute values.
        ++p;
        juce::juce_wchar quote = 0, previous = 0;
        while (! p.isEmpty())
        {
            const auto c = *p;
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                break;
            }
            previous = c;
            ++p;
        }
        if (previous != '/')
            if (++depth > maxNestingDepth)
                return false;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parseDocument(const juce::String& text)
{
    if (! isSafeToParse(text))
        return nullptr;
    juce::XmlDocument document(text);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseDocument(const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > (size_t) INT_MAX - 4)
        return nullptr;
    // The UTF-8 decoder may look a few bytes past a sequence cut short at the end: decode from a
    // zero-padded copy so it never reads outside the caller's bytes.
    juce::MemoryBlock padded(size + 4, true);
    padded.copyFrom(data, 0, size);
    return parseDocument(juce::String::createStringFromData(padded.getData(), (int) size));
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
