#include "tests/support/IsolatedRun.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include <dirent.h>
#include <poll.h>
#include <pthread.h>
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

// Which helper threads run and whether a fork is being made; see startHelperThread.
struct ForkGate
{
    std::mutex lock;
    std::condition_variable changed;
    int helpers = 0; // started and not yet joined
    int busy = 0;    // of those, not parked in a wait
    bool forking = false;
};

// Made in place, and made again in a new child: that child has none of the helpers, and one of
// them may have held the gate's own lock at the fork.
alignas(ForkGate) unsigned char gateStorage[sizeof(ForkGate)];

void beforeFork();
void afterForkInParent();
void afterForkInChild();

ForkGate& gate()
{
    static ForkGate* const made = [] {
        auto* g = new (gateStorage) ForkGate();
        ::pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
        return g;
    }();
    return *made;
}

void beforeFork()
{
    auto& g = gate();
    std::unique_lock<std::mutex> guard(g.lock);
    g.changed.wait(guard, [&g] { return ! g.forking && g.busy == 0; });
    g.forking = true;
}

void afterForkInParent()
{
    auto& g = gate();
    {
        std::lock_guard<std::mutex> guard(g.lock);
        g.forking = false;
    }
    g.changed.notify_all();
}

void afterForkInChild()
{
    new (gateStorage) ForkGate();
}

// The names of the process's threads, one per entry of /proc/self/task.
juce::StringArray threadNames()
{
    juce::StringArray names;
    if (auto* tasks = ::opendir("/proc/self/task"))
    {
        while (const auto* entry = ::readdir(tasks))
            if (entry->d_name[0] != '.')
                names.add(juce::File("/proc/self/task").getChildFile(entry->d_name).getChildFile("comm").loadFileAsString().trim());
        ::closedir(tasks);
    }
    return names;
}
} // namespace

std::thread startHelperThread(std::function<void()> body)
{
    auto& g = gate();
    {
        std::lock_guard<std::mutex> guard(g.lock);
        ++g.helpers;
        ++g.busy; // until it first parks: a thread that is starting takes the sanitizer's locks
    }
    return std::thread(std::move(body));
}

void joinHelperThread(std::thread& thread)
{
    if (! thread.joinable())
        return;
    thread.join();
    auto& g = gate();
    {
        std::lock_guard<std::mutex> guard(g.lock);
        --g.helpers;
        --g.busy; // it was busy from its last wait on, ending
    }
    g.changed.notify_all();
}

ParkedHelper::ParkedHelper()
{
    auto& g = gate();
    {
        std::lock_guard<std::mutex> guard(g.lock);
        --g.busy;
    }
    g.changed.notify_all();
}

ParkedHelper::~ParkedHelper()
{
    auto& g = gate();
    std::unique_lock<std::mutex> guard(g.lock);
    g.changed.wait(guard, [&g] { return ! g.forking; });
    ++g.busy;
}

pid_t forkWithoutOtherThreads(juce::String& refusal)
{
    const auto helpers = [] {
        auto& g = gate();
        std::lock_guard<std::mutex> guard(g.lock);
        return g.helpers;
    };
    // A thread that was just joined may still be listed for a moment.
    auto names = threadNames();
    for (int look = 0; look < 100 && names.size() > 1 + helpers(); ++look)
    {
        ::usleep(10000);
        names = threadNames();
    }
    if (names.size() > 1 + helpers())
    {
        refusal = juce::String(names.size() - 1 - helpers()) + " threads besides the test's own and its helpers ran in "
            + "the test process (" + names.joinIntoString(", ") + ")";
        return -1;
    }
    const auto child = ::fork();
    if (child < 0)
        refusal = "no child process: " + juce::String(std::strerror(errno));
    return child;
}

juce::String IsolatedOutcome::describe() const
{
    if (notRun.isNotEmpty())
        return "was not run: " + notRun;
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
    const auto child = forkWithoutOtherThreads(outcome.notRun);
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
