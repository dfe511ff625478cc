#pragma once

#include "tests/support/TestTimeLimit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace svtn_test
{
// What a test program watches on screen for the time of one test (the modal dialog watchdog,
// where the program shows windows), and what it saw last.
class ScreenWatch
{
public:
    virtual ~ScreenWatch() = default;
    virtual juce::String lastSeen() const = 0;
};

// Puts every test of the process under a time limit and, where the program shows windows, a
// screen watch, from before its fixture is set up until after it is torn down. Registered by
// the shared test mains, so each test program has it.
class TestGuards : public ::testing::EmptyTestEventListener
{
public:
    // atOverrun: what the process must still do when a test overruns its limit; screenWatch:
    // makes each test's screen watch (none in a program without windows).
    explicit TestGuards(std::function<void()> atOverrun, std::function<std::unique_ptr<ScreenWatch>()> screenWatch = {})
        : beforeExit(std::move(atOverrun)), watchScreen(std::move(screenWatch))
    {
    }

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::function<void()> beforeExit;
    std::function<std::unique_ptr<ScreenWatch>()> watchScreen;
    std::unique_ptr<ScreenWatch> screen;
    std::unique_ptr<TestTimeLimit> timeLimit;
};
} // namespace svtn_test
