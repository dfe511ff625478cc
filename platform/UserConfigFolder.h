#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The folder for the user's settings: $XDG_CONFIG_HOME when it holds an absolute path, else
// ~/.config. (The framework's own lookup reads only ~/.config/user-dirs.dirs, which does not
// name this folder, so it would never follow XDG_CONFIG_HOME.)
juce::File getUserConfigFolder();
} // namespace platform
