/*
 * Runs a helper thread that waits up to limitMs on a condition variable. If the test ends first,
 * the destructor sets testEnded under the lock, wakes the thread and joins it. If the wait times
 * out, endProcess prints the test's name and the on-screen text. When gdb is present it also dumps
 * every thread's stack, then runs beforeExit and ends the process with status 1.
 */
#include "tests/support/TestTimeLimit.h"

#include "tests/support/IsolatedRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

namespace svtn_test
{
TestTimeLimit::TestTimeLimit(juce::String name, int limit, std::function<juce::String()> screen,
                             std::function<void()> cleanUp)
    : testName(std::move(name)), limitMs(limit), onScreen(std::move(screen)), beforeExit(std::move(cleanUp)),
      thread(startHelperThread([this] { watch(); }))
{
}

TestTimeLimit::~TestTimeLimit()
{
    {
        // The flag is set under the lock, so watch, which checks it while holding the lock, cannot
        // miss the wake-up.
        std::lock_guard<std::mutex> guard(lock);
        testEnded = true;
    }
    ended.notify_all();
    joinHelperThread(thread);
}

void TestTimeLimit::watch()
{
    std::unique_lock<std::mutex> guard(lock);
    bool inTime;
    {
        ParkedHelper parked;
        // The predicate also covers a destructor that runs before the wait has begun.
        inTime = ended.wait_for(guard, std::chrono::milliseconds(limitMs), [this] { return testEnded; });
    }
    if (! inTime)
        endProcess();
}

void TestTimeLimit::endProcess()
{
    const auto screen = onScreen ? onScreen() : juce::String();
    std::fprintf(stderr, "\n%s was still running after %d ms; the test process ends here.\nModal dialog on screen: %s\n",
                 testName.toRawUTF8(), limitMs, screen.isEmpty() ? "none" : screen.toRawUTF8());
    std::fflush(stderr);
    // Where every thread stands; a debugger may attach to this process from its child.
    if (std::system("command -v gdb > /dev/null 2>&1") == 0)
    {
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        const auto command = "timeout 60 gdb -p " + juce::String((int) getpid())
                             + " -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' | head -n 200 >&2";
        std::fflush(stdout);
        [[maybe_unused]] const int ignored = std::system(command.toRawUTF8());
    }
    if (beforeExit)
        beforeExit();
    std::_Exit(1);
}
} // namespace svtn_test
