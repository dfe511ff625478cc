#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace platform
{
// A file name from outside (a start's argument joined to its working folder, a dropped file) as
// the system takes it: the kernel walks its folder part with the user's rights, following each
// link before the ".." after it, and the folder is named as it is reached, so that no "..", "."
// or empty component is left for the framework's File, which would take ".." away as text. The
// last component stays as given: a link there is the file itself, which a save writes through.
struct ResolvedName
{
    // The file, when its folder could be reached and the resolved name is UTF-8 text.
    std::optional<juce::File> file;
    // The name to show in an alert: as resolved where the folder was reached, else as given,
    // bytes that are not UTF-8 escaped.
    juce::String shown;
};

// name: bytes that need not be UTF-8; separators at its end are left out. No file comes of a
// relative name, one that holds a zero byte or ends in "." or "..", one whose folder part leads
// to no folder the user may reach (missing, not a folder, not searchable, a loop of links, too
// long), or one whose resolved name is not UTF-8 text.
ResolvedName resolveName(const std::string& name);

// A name that may be relative (a chooser's answer, a name typed into the own chooser): an absolute
// one as it is, another joined to the folder's name, as text still.
std::string nameIn(const juce::File& folder, const std::string& name);

// The same, then as resolveName takes it.
ResolvedName resolveNameIn(const juce::File& folder, const std::string& name);

// A folder named from outside (an environment variable such as XDG_CONFIG_HOME, HOME or TMPDIR, a
// folder typed into the own chooser), which need not be there yet: its name up to the last ".."
// is taken as the kernel reaches it, and the components after it, which hold no "..", are joined
// to that as text (as mkdir -p would make them). None for a relative name, one that holds a zero
// byte, one whose ".." leads from no folder the user may reach, or one that is not UTF-8 text.
std::optional<juce::File> resolveFolderName(const std::string& name);

// The process's working folder as the kernel names it; none where it cannot be read (removed,
// not searchable) or its name is not UTF-8 text.
std::optional<juce::File> workingFolder();
} // namespace platform
