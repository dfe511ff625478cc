#include "platform/LanguageCode.h"

#include <cstdlib>

namespace platform
{
juce::String getLanguageCode()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == 0)
            continue;

        juce::String code;
        for (const char* p = value; (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'); ++p)
            code << (char) (*p | 0x20);
        return code;
    }
    return {};
}
} // namespace platform
