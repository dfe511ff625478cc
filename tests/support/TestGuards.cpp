/*
 * Starts a fresh time limit, and a screen watch where one is supplied, at each test's start and
 * drops both at its end.
 */
#include "tests/support/TestGuards.h"

#include <cstdlib>

namespace svtn_test
{
void TestGuards::OnTestStart(const ::testing::TestInfo& test)
{
    screen = watchScreen ? watchScreen() : nullptr;
    auto* watch = screen.get();
    // SVTN_TEST_TIME_LIMIT_MS replaces the limit (the guard's own test sets a short one).
    const char* limit = std::getenv("SVTN_TEST_TIME_LIMIT_MS");
    // getIntValue turns non-numeric text into 0; "500" gives a 500 ms limit.
    const int limitMs = limit != nullptr ? juce::String(limit).getIntValue() : TestTimeLimit::defaultLimitMs;
    timeLimit = std::make_unique<TestTimeLimit>(juce::String(test.test_suite_name()) + "." + test.name(), limitMs,
                                                [watch] { return watch != nullptr ? watch->lastSeen() : juce::String(); },
                                                beforeExit);
}

void TestGuards::OnTestEnd(const ::testing::TestInfo&)
{
    // The time limit goes first, because its callback reads the screen watch through a raw
    // pointer.
    timeLimit.reset();
    screen.reset();
}
} // namespace svtn_test
