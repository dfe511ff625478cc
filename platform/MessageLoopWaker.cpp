/*
 * Puts an eventfd into the framework's Linux event loop. wake() adds to its counter, which makes
 * it readable, and the registered callback reads the counter back.
 */
#include "platform/MessageLoopWaker.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform
{
MessageLoopWaker::MessageLoopWaker()
{
    descriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor >= 0)
        juce::LinuxEventLoop::registerFdCallback(descriptor,
                                                 [](int fd)
                                                 {
                                                     // Reading resets the counter to zero, so the
                                                     // descriptor stops being readable and the loop does
                                                     // not keep waking.
                                                     std::uint64_t count = 0;
                                                     [[maybe_unused]] const auto bytes = ::read(fd, &count, sizeof(count));
                                                 });
}

MessageLoopWaker::~MessageLoopWaker()
{
    if (descriptor < 0)
        return;
    // Unregistered before closing, so the loop never watches a closed descriptor.
    juce::LinuxEventLoop::unregisterFdCallback(descriptor);
    ::close(descriptor);
}

void MessageLoopWaker::wake()
{
    if (descriptor < 0)
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto bytes = ::write(descriptor, &one, sizeof(one));
}
} // namespace platform
