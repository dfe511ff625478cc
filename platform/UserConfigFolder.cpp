#include "platform/UserConfigFolder.h"

#include "base/Utf8Text.h"

#include <cstdlib>
#include <cstring>

namespace platform
{
juce::File getUserConfigFolder()
{
    // A relative value is invalid by the base directory convention and is ignored. One that is
    // not UTF-8 names a folder no File can name: there is none then, rather than another one.
    if (const char* value = std::getenv("XDG_CONFIG_HOME"); value != nullptr && value[0] == '/')
    {
        juce::String folder;
        return data::utf8::decode(value, std::strlen(value), folder) ? juce::File(folder) : juce::File();
    }
    // The framework gives no home for a HOME that is not UTF-8.
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return home == juce::File() ? juce::File() : home.getChildFile(".config");
}
} // namespace platform
