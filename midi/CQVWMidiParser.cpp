/*
 * Splits incoming chunks into messages. handleReceivedBytes skips stray data bytes, hands short
 * messages whole to the target and passes system-exclusive runs to accumulateSysEx, which fills
 * the buffer and reports chunk ends, real-time bytes and finished messages. The buffer's
 * collecting flag carries a message across chunks, so the next call resumes inside it.
 */
#include "midi/CQVWMidiParser.h"

CQVWMidiParser::CQVWMidiParser(Target& targetToUse) : target(targetToUse) {}

void CQVWMidiParser::reset() { buffer.abandon(); }

// F6, F7, real-time bytes and undefined statuses count as 1, so each is passed on alone.
int CQVWMidiParser::getMessageLength(uint8_t status) noexcept
{
    if (status >= 0x80 && status <= 0xBF)
        return 3;
    if (status >= 0xC0 && status <= 0xDF)
        return 2;
    if (status >= 0xE0 && status <= 0xEF)
        return 3;
    switch (status)
    {
        case 0xF1:
        case 0xF3:
            return 2;
        case 0xF2:
        case 0xF4:
        case 0xF5:
            return 3;
        default:
            return 1;
    }
}

void CQVWMidiParser::handleReceivedBytes(int n, const uint8_t* bytes)
{
    while (n > 0)
    {
        if (buffer.isCollecting())
        {
            // Resumes a message begun in an earlier chunk; accumulateSysEx returns at its F7 or at
            // a status that abandons it, and the loop goes on from there.
            const int used = accumulateSysEx(n, bytes);
            bytes += used;
            n -= used;
            continue;
        }

        while (n > 0 && *bytes < 0x80)
        {
            ++bytes;
            --n;
        }
        if (n == 0)
            return;

        if (*bytes == 0xF0)
        {
            const int used = accumulateSysEx(n, bytes);
            bytes += used;
            n -= used;
            continue;
        }

        const int length = getMessageLength(*bytes);
        // A short message cut off by the chunk's end is dropped with the rest of the chunk;
        // nothing is kept for the next call.
        if (n < length)
            return;
        target.shortMessageParsed(CQVWMidiMessage(bytes, (unsigned) length));
        bytes += length;
        n -= length;
    }
}

int CQVWMidiParser::accumulateSysEx(int n, const uint8_t* bytes)
{
    for (int i = 0; i < n; ++i)
    {
        const uint8_t byte = bytes[i];
        if (byte < 0x80)
        {
            buffer.append(byte);
        }
        else if (byte == 0xF0)
        {
            // A new message begins here; whatever was collected before is dropped.
            if (i > 0)
            {
                // The F0 is left unused, so the caller's next pass starts here with i = 0 and
                // begins the new message.
                buffer.abandon();
                return i;
            }
            buffer.begin();
            buffer.append(byte);
        }
        else if (byte >= 0xF8)
        {
            // A real-time byte is delivered at once and not stored, so collection goes on around
            // it.
            target.shortMessageParsed(CQVWMidiMessage(&byte, 1));
        }
        else if (byte == 0xF7)
        {
            buffer.append(byte);
            // An overflowed message is dropped whole, though its chunk bytes were already reported
            // as data.
            if (! buffer.hasOverflowed())
                target.sysExParsed(i + 1, bytes, CQVWMidiMessage(buffer.getData(), (unsigned) buffer.getSize()));
            buffer.abandon();
            return i + 1;
        }
        else
        {
            // Any other status (80 to F6) ends collection without a report; it is returned unused
            // so the caller parses it as a new message.
            buffer.abandon();
            return i;
        }
    }
    // The chunk ended inside the message, so all n bytes are reported and collection stays on.
    target.sysExDataParsed(n, bytes);
    return n;
}
