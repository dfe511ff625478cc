#include "platform/LanguageCode.h"

#include "platform/EnvironmentValue.h"

namespace platform
{
juce::String getLanguageCode()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        // A value that is not UTF-8 names no locale the C library has: it counts as unset.
        const auto value = EnvironmentValue(variable).textOrEmpty();
        if (value.isEmpty())
            continue;

        juce::String code;
        for (auto p = value.getCharPointer(); (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'); ++p)
            code << (char) (*p | 0x20);
        return code;
    }
    return {};
}
} // namespace platform
