#include "tests/support/IsolatedRun.h"

#include <csignal>
#include <cstdio>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace svtn_test
{
namespace
{
size_t currentAddressSpace()
{
    unsigned long pages = 0;
    if (auto* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return (size_t) pages * (size_t) sysconf(_SC_PAGESIZE);
}
} // namespace

juce::String IsolatedOutcome::describe() const
{
    if (timedOut)
        return "did not finish within the bound";
    if (crashed)
        return "crashed";
    return "finished with " + juce::String(result);
}

IsolatedOutcome runIsolated(const std::function<int()>& code, int timeoutMs, size_t memoryLimitMb)
{
    IsolatedOutcome outcome;
    int done[2];
    if (::pipe(done) != 0)
        return outcome;

    const auto limit = currentAddressSpace() + memoryLimitMb * 1024 * 1024;
    const auto child = ::fork();
    if (child == 0)
    {
        ::close(done[0]);
        const rlimit memory { limit, limit };
        ::setrlimit(RLIMIT_AS, &memory);
        const auto result = code();
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(done[1], &byte, 1);
        ::_exit(result & 0xFF);
    }
    ::close(done[1]);
    if (child < 0)
    {
        ::close(done[0]);
        return outcome;
    }

    // The pipe closes when the child ends in any way; a child that never ends is killed.
    pollfd end { done[0], POLLIN, 0 };
    int ready;
    do
        ready = ::poll(&end, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    ::close(done[0]);
    if (ready == 0)
    {
        ::kill(child, SIGKILL);
        outcome.timedOut = true;
    }

    int status = 0;
    ::waitpid(child, &status, 0);
    if (! outcome.timedOut)
    {
        outcome.crashed = WIFSIGNALED(status);
        outcome.finished = WIFEXITED(status);
        outcome.result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return outcome;
}
} // namespace svtn_test
