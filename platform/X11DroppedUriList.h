#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace platform
{
// The text/uri-list of the drop under way on the window, as the dragging program wrote it. The
// framework asks for the list into a property of the window it was dropped on and leaves it there;
// what it hands on has lost "file://" and had its escapes decoded, every byte that was not UTF-8
// made U+FFFD, so that a comment line, a NUL or a name that is not UTF-8 can no longer be told.
// The list is in the property the framework asks for, or, where the dragging program answered
// into another of its own choosing, in the one whose list the framework's names (frameworkNames,
// as handed on) were made of. Nothing when the window holds no such list (the files were not
// dropped from another program); an empty list when the asked-for property holds one of another
// type or format, or one over 1,000,000 bytes, or when it cannot be read (no connection to the
// display). take: the list is removed from the window as well, so that it is read for the one drop
// it came with. Read on a connection of its own. Message thread only.
std::optional<std::string> readDroppedUriList(unsigned long window, bool take, const juce::StringArray& frameworkNames);
} // namespace platform
