#include "platform/TerminationSignals.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <pthread.h>
#include <thread>

namespace platform
{
namespace
{
sigset_t terminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    return signals;
}
} // namespace

bool blockTerminationSignals()
{
    // A blocked mask survives fork and exec. Programs this process starts (a file chooser, say)
    // must still end on these signals, so a child unblocks them before it runs anything.
    static const bool childHandlerRegistered = pthread_atfork(nullptr, nullptr, []
    {
        const auto signals = terminationSignals();
        pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    }) == 0;

    const auto signals = terminationSignals();
    return pthread_sigmask(SIG_BLOCK, &signals, nullptr) == 0 && childHandlerRegistered;
}

void awaitTerminationSignals(std::function<void()> onMessageThread)
{
    // Detached: it lives until the process ends and touches nothing but the message queue.
    std::thread([handler = std::move(onMessageThread)]
    {
        const auto signals = terminationSignals();
        for (;;)
        {
            int received = 0;
            if (sigwait(&signals, &received) != 0)
                return;
            juce::MessageManager::callAsync(handler);
        }
    }).detach();
}
} // namespace platform
