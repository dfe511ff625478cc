#include "platform/UserConfigFolder.h"

#include <cstdlib>

namespace platform
{
juce::File getUserConfigFolder()
{
    // A relative value is invalid by the base directory convention and is ignored.
    if (const char* value = std::getenv("XDG_CONFIG_HOME"); value != nullptr && value[0] == '/')
        return juce::File(juce::String::fromUTF8(value));
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
}
} // namespace platform
