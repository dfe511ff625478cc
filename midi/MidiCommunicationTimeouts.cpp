#include "midi/MidiCommunicationTimeouts.h"

#include <mutex>

namespace x52718_midi
{
namespace
{
std::mutex& timeoutsMutex()
{
    static std::mutex mutex;
    return mutex;
}

MidiCommunicationTimeouts& currentTimeouts()
{
    static MidiCommunicationTimeouts timeouts;
    return timeouts;
}
} // namespace

MidiCommunicationTimeouts MidiCommunicationTimeouts::get()
{
    std::lock_guard<std::mutex> lock(timeoutsMutex());
    return currentTimeouts();
}

void MidiCommunicationTimeouts::set(const MidiCommunicationTimeouts& timeouts)
{
    std::lock_guard<std::mutex> lock(timeoutsMutex());
    currentTimeouts() = timeouts;
}
} // namespace x52718_midi
