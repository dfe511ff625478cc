#pragma once

#include <juce_core/juce_core.h>

namespace x52718_file
{
// Reads the text of a Scala scale or keyboard-map file one character at a time. Scala files are
// 8-bit text: bytes 0x80 to 0xFF (UTF-8 sequences, byte-order marks, Latin-1 descriptions) are
// skipped. CR, LF and CR LF each read as one '\n', so every line ends exactly once whatever
// the file's line-end style. The end of the data, or a NUL byte, reads as 0 from then on.
class ScalaTextReader
{
public:
    explicit ScalaTextReader(juce::InputStream& source);
    virtual ~ScalaTextReader() = default;

    char next();

    // Drops the rest of the current line, its line end included.
    void discardLine();

    bool atEnd() const noexcept { return ended; }

private:
    int readByte();

    juce::InputStream& source;
    int pushedBack = -1;
    bool ended = false;
};
} // namespace x52718_file
