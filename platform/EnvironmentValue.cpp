/*
 * Reads one environment variable once and keeps its raw bytes, plus its text when those bytes
 * decode as UTF-8. The other accessors work from the bytes, so a value that is not UTF-8 still
 * counts as set, is shown escaped and yields its decodable list entries.
 */
#include "platform/EnvironmentValue.h"

#include "base/Utf8Text.h"
#include "platform/ResolvedName.h"

#include <cstdlib>

namespace platform
{
EnvironmentValue::EnvironmentValue(const char* name)
{
    if (const char* value = std::getenv(name); value != nullptr)
    {
        bytes = value;
        if (juce::String decoded; data::utf8::decode(bytes->data(), bytes->size(), decoded))
            text = decoded;
    }
}

juce::String EnvironmentValue::shown() const
{
    return bytes.has_value() ? data::utf8::readable(bytes->data(), bytes->size()) : juce::String();
}

juce::StringArray EnvironmentValue::textEntries(char separator) const
{
    juce::StringArray entries;
    if (! bytes.has_value())
        return entries;
    size_t start = 0;
    for (;;)
    {
        // When no separator is left, find gives npos and the min turns it into the end, so the
        // last entry is read and the loop returns. "a:b" gives "a", then "b".
        const auto end = std::min(bytes->find(separator, start), bytes->size());
        if (juce::String entry; data::utf8::decode(bytes->data() + start, end - start, entry))
            entries.add(entry);
        if (end == bytes->size())
            return entries;
        start = end + 1;
    }
}

std::optional<juce::File> EnvironmentValue::absoluteFolder() const
{
    if (! bytes.has_value() || bytes->empty() || bytes->front() != '/')
        return std::nullopt;
    return resolveFolderName(*bytes).value_or(juce::File());
}
} // namespace platform
