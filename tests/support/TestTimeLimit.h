#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace svtn_test
{
// Ends the test process when one test runs past the limit (a wait that never ends outside any
// message loop, where no dialog watchdog can act): prints the test's name, what was on screen
// and, when gdb is at hand, every thread's stack, then exits with status 1. So a hang is
// reported as a failure with its place, before the test runner's own timeout.
class TestTimeLimit
{
public:
    // Below the test runner's 300 s, above what the slowest test takes on a busy machine.
    static constexpr int defaultLimitMs = 240000;

    // onScreen: what to report as on screen; beforeExit: the process's own clean-up (exit
    // handlers do not run). Both are called on the limit's own thread.
    TestTimeLimit(juce::String testName, int limitMs, std::function<juce::String()> onScreen,
                  std::function<void()> beforeExit);
    ~TestTimeLimit();

    TestTimeLimit(const TestTimeLimit&) = delete;
    TestTimeLimit& operator=(const TestTimeLimit&) = delete;

private:
    void watch();
    [[noreturn]] void endProcess();

    const juce::String testName;
    const int limitMs;
    const std::function<juce::String()> onScreen;
    const std::function<void()> beforeExit;
    std::mutex lock;
    std::condition_variable ended;
    bool testEnded = false;
    std::thread thread;
};
} // namespace svtn_test
