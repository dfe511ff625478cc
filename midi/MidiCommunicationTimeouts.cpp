/*
 * Keeps the process-wide timeouts and the optional silence check in function-local statics behind
 * one mutex; get returns a copy, so a caller reads one consistent set.
 */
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

std::shared_ptr<const MidiCommunicationTimeouts::SilenceCheck>& currentSilenceCheck()
{
    static std::shared_ptr<const MidiCommunicationTimeouts::SilenceCheck> check;
    return check;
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

void MidiCommunicationTimeouts::setSilenceCheck(SilenceCheck check)
{
    // An empty function is stored as a null pointer, which the waits treat as no check; it is
    // built before locking.
    auto installed = check ? std::make_shared<const SilenceCheck>(std::move(check)) : nullptr;
    std::lock_guard<std::mutex> lock(timeoutsMutex());
    currentSilenceCheck() = std::move(installed);
}

std::shared_ptr<const MidiCommunicationTimeouts::SilenceCheck> MidiCommunicationTimeouts::getSilenceCheck()
{
    std::lock_guard<std::mutex> lock(timeoutsMutex());
    // A copy of the shared pointer keeps the check alive for a wait even if another is installed
    // meanwhile.
    return currentSilenceCheck();
}
} // namespace x52718_midi
