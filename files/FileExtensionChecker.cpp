/*
 * Makes sure the extension starts with a dot, then puts it in place of the chosen name's last
 * extension.
 */
#include "files/FileExtensionChecker.h"

namespace file
{
FileExtensionChecker::FileExtensionChecker(const juce::String& ext)
    : extension(ext.startsWithChar('.') ? ext : "." + ext)
{
}

juce::File FileExtensionChecker::applyTo(const juce::File& chosen) const
{
    // A name with no "." is kept whole: "song" gives "song.svtnlib" and "a.b.txt" gives
    // "a.b.svtnlib".
    const auto name = chosen.getFileName().upToLastOccurrenceOf(".", false, false);
    return chosen.getParentDirectory().getChildFile(name + extension);
}
} // namespace file
