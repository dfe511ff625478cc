#include "platform/UserConfigFolder.h"

#include "platform/EnvironmentValue.h"

namespace platform
{
juce::File getUserConfigFolder()
{
    // A relative value is invalid by the base directory convention and is ignored. One that is
    // not UTF-8 names a folder no File can name: there is none then, rather than another one.
    if (const auto folder = EnvironmentValue("XDG_CONFIG_HOME").absoluteFolder())
        return *folder;
    // The framework gives no home for a HOME that is not UTF-8.
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return home == juce::File() ? juce::File() : home.getChildFile(".config");
}
} // namespace platform
