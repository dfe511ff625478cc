#include "fuzz/FuzzTargets.h"
#include "midi/CQVWMidiParser.h"

namespace
{
// Checks that every message the parser hands over lies within the chunk it came from.
class Checker : public CQVWMidiParser::Target
{
public:
    int chunkSize = 0;

    void shortMessageParsed(const CQVWMidiMessage&) override {}
    void sysExDataParsed(int count, const uint8_t*) override { check(count); }
    void sysExParsed(int count, const uint8_t*, const CQVWMidiMessage&) override { check(count); }

private:
    void check(int count) const { fuzz::require(count >= 0 && count <= chunkSize, "a count beyond the chunk"); }
};
} // namespace

// An input's byte stream, cut into chunks whose sizes the first bytes choose.
int fuzz::midiStream(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    Checker checker;
    CQVWMidiParser parser(checker);
    const size_t chunk = 1 + data[0];
    for (size_t at = 1; at < size; at += chunk)
    {
        checker.chunkSize = (int) std::min(chunk, size - at);
        // A copy of exactly the chunk's bytes, so reading past it shows.
        std::vector<uint8_t> bytes(data + at, data + at + checker.chunkSize);
        parser.handleReceivedBytes(checker.chunkSize, bytes.data());
    }
    return 0;
}
