#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{
// The user's home folder: $HOME, a ".." in it taken after the links before it
// (EnvironmentValue::absoluteFolder), else the password database's. The default File when it
// cannot be named: HOME, or the database's folder, is not UTF-8, or there is none.
juce::File getUserHomeFolder();

// A name as a shell or a desktop chooser takes a leading "~" ("~" or "~/…"): in the home folder.
// Other names as they are; none for a "~" name when there is no home folder to put it in.
std::optional<juce::String> withHomeFolder(const juce::String& name);

// The folder for the user's settings: $XDG_CONFIG_HOME when it holds an absolute path, else
// ~/.config. (The framework's own lookup reads only ~/.config/user-dirs.dirs, which does not
// name this folder, so it would never follow XDG_CONFIG_HOME.) The default File when the folder
// cannot be named: XDG_CONFIG_HOME, or else the home folder, is not UTF-8 or leads from no
// folder, or there is no home.
juce::File getUserConfigFolder();
} // namespace platform
