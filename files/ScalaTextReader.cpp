/*
 * Character source for the Scala parsers. readByte adds a one-byte push-back so that next can look
 * one byte past a CR, and next filters bytes and normalizes line ends.
 */
#include "files/ScalaTextReader.h"

namespace x52718_file
{
ScalaTextReader::ScalaTextReader(juce::InputStream& sourceToRead) : source(sourceToRead) {}

int ScalaTextReader::readByte()
{
    if (pushedBack >= 0)
    {
        const int b = pushedBack;
        pushedBack = -1;
        return b;
    }
    juce::uint8 b = 0;
    if (source.read(&b, 1) != 1)
        return -1;
    return b;
}

char ScalaTextReader::next()
{
    while (! ended)
    {
        const int b = readByte();
        // A zero byte also stops reading, and ended is sticky, so every later call returns 0
        // without touching the stream.
        if (b <= 0)
        {
            ended = true;
            break;
        }
        if (b >= 0x80)
            continue;
        if (b == '\r')
        {
            const int following = readByte();
            // A byte other than LF after a CR starts the next line, so it is kept for the next
            // read.
            if (following != '\n' && following >= 0)
                pushedBack = following;
            return '\n';
        }
        return static_cast<char>(b);
    }
    return 0;
}

void ScalaTextReader::discardLine()
{
    for (char c = next(); c != 0 && c != '\n'; c = next())
    {
    }
}
} // namespace x52718_file
