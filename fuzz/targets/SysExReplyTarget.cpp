#include "fuzz/FuzzTargets.h"
#include "midi/AnalyzedInformation.h"
#include "midi/SysExMessages.h"

#include <vector>

// One whole system-exclusive reply as the instrument would send it; the first byte is the
// family code to classify it against.
int fuzz::sysExReply(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    std::vector<uint8_t> message(data + 1, data + size);
    message[0] = 0xF0;
    x52718_midi::SysEx::analyze(message.data(), message.size(), data[0] & 0x7F);
    return 0;
}
