#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Keeps a file the application could not read whole beside it, for the user: named as the file with
// ".damaged" added, or ".damaged-2", "-3" and on where another file already has that name, so that
// an earlier copy (or anything else of the user's) is never replaced. An earlier copy that holds
// the same bytes is the copy: a file found damaged again at the next start keeps one copy.
class DamagedFileCopy
{
public:
    // How many names are tried before no copy is kept.
    static constexpr int maxNames = 100;

    // The copy of the file's bytes (as read from it), written or found beside it; the default File
    // when none could be kept.
    static juce::File keep(const juce::File& file, const juce::MemoryBlock& bytes);

    // For a file too large to be read: the copy is a second name of the file itself (a hard link),
    // which keeps its bytes when the file is replaced; the default File when the file system gives
    // none.
    static juce::File keepUnread(const juce::File& file);

private:
    static juce::File candidate(const juce::File& file, int number);
};
} // namespace file
