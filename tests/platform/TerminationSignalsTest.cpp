#include "platform/TerminationSignals.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

namespace
{
// The blocked-signal mask of a program started from this thread, from its /proc status.
unsigned long long blockedSignalsOfAChild()
{
    juce::ChildProcess child;
    if (! child.start(juce::StringArray { "grep", "SigBlk", "/proc/self/status" }))
        return ~0ull;
    const auto line = child.readAllProcessOutput();
    return (unsigned long long) line.fromFirstOccurrenceOf(":", false, false).trim().getHexValue64();
}

unsigned long long bitOf(int signal)
{
    return 1ull << (signal - 1);
}
} // namespace

TEST(TerminationSignals, AreBlockedHereButNotInProgramsStartedFromHere)
{
    sigset_t before;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);

    ASSERT_TRUE(platform::blockTerminationSignals());
    sigset_t now;
    pthread_sigmask(SIG_SETMASK, nullptr, &now);
    EXPECT_TRUE(sigismember(&now, SIGTERM) && sigismember(&now, SIGINT) && sigismember(&now, SIGHUP));

    // A file chooser or any other helper program must still end on these signals.
    const auto childMask = blockedSignalsOfAChild();
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        EXPECT_EQ(childMask & bitOf(signal), 0u) << "signal " << signal << ", mask " << childMask;

    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
