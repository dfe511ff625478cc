#include "platform/UserConfigFolder.h"

#include "platform/EnvironmentValue.h"

namespace platform
{
juce::File getUserHomeFolder()
{
    if (const auto home = EnvironmentValue("HOME").absoluteFolder())
        return *home;
    // Unset (or relative): the framework asks the password database, and gives no home for a
    // folder there that is not UTF-8.
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

std::optional<juce::String> withHomeFolder(const juce::String& name)
{
    if (name != "~" && ! name.startsWith("~/"))
        return name;
    const auto home = getUserHomeFolder();
    if (home == juce::File())
        return std::nullopt;
    return home.getFullPathName() + name.substring(1);
}

juce::File getUserConfigFolder()
{
    // A relative value is invalid by the base directory convention and is ignored. One that is
    // not UTF-8 names a folder no File can name: there is none then, rather than another one.
    if (const auto folder = EnvironmentValue("XDG_CONFIG_HOME").absoluteFolder())
        return *folder;
    const auto home = getUserHomeFolder();
    return home == juce::File() ? juce::File() : home.getChildFile(".config");
}
} // namespace platform
