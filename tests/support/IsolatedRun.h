#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <thread>

#include <sys/types.h>

namespace svtn_test
{
// What became of code run in a child process of its own.
struct IsolatedOutcome
{
    bool finished = false; // returned within the bound
    bool crashed = false;  // ended by a signal (a stack overflow, an abort)
    bool timedOut = false; // still running at the bound, then killed
    int result = -1;       // what the code returned (0..255) when it finished
    juce::String notRun;   // why the child was not made, when it was not

    juce::String describe() const;
};

// A bound that only a hang reaches: many times what the slowest code run here takes in a
// sanitizer build on a loaded machine. How fast that code is belongs in a benchmark.
inline constexpr int hangBoundMs = 30000;

// Runs the code in a forked child so that a hang, a crash or runaway memory use in the code under
// test fails the test instead of ending the test process. The child may take memoryLimitMb more
// address space than the test process has; allocations beyond it fail there. The child is made
// only while the test process runs no thread but the test's and the parked helpers' below.
IsolatedOutcome runIsolated(const std::function<int()>& code, int timeoutMs = hangBoundMs, size_t memoryLimitMb = 1024);

// A fork copies only the thread that calls it; a lock that another thread held at that moment
// (the allocator's, the sanitizer's, the message queue's) stays held in the child for ever, and
// the child hangs on its first use. So the test process's own helper threads (the time limit, the
// dialog watchdog) take part in every fork (this one's, the framework's child processes'): a fork
// waits until each of them is parked in a wait, and they do not leave their waits until it is
// made. Such a thread is started and joined through these, and marks each of its waits with a
// ParkedHelper.
std::thread startHelperThread(std::function<void()> body);
void joinHelperThread(std::thread& thread);

class ParkedHelper
{
public:
    ParkedHelper();
    ~ParkedHelper(); // waits while a fork is being made

    ParkedHelper(const ParkedHelper&) = delete;
    ParkedHelper& operator=(const ParkedHelper&) = delete;
};

// fork() for a test that runs code of its own in the child: refused (-1, with the reason) while
// a thread other than the caller and the parked helpers runs in the test process.
pid_t forkWithoutOtherThreads(juce::String& refusal);
} // namespace svtn_test
