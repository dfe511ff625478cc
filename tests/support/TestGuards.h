#pragma once

#include "tests/support/ModalWatchdog.h"
#include "tests/support/TestTimeLimit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace svtn_test
{
// Puts every test of the process under a modal dialog watchdog and a time limit, from before
// its fixture is set up until after it is torn down. Registered by the shared test main, so each
// test program has it.
class TestGuards : public ::testing::EmptyTestEventListener
{
public:
    // beforeExit: what the process must still do when a test overruns its limit.
    explicit TestGuards(std::function<void()> beforeExit) : beforeExit(std::move(beforeExit)) {}

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::function<void()> beforeExit;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<TestTimeLimit> timeLimit;
};
} // namespace svtn_test
