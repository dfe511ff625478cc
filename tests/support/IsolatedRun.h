#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace svtn_test
{
// What became of code run in a child process of its own.
struct IsolatedOutcome
{
    bool finished = false; // returned within the bound
    bool crashed = false;  // ended by a signal (a stack overflow, an abort)
    bool timedOut = false; // still running at the bound, then killed
    int result = -1;       // what the code returned (0..255) when it finished

    juce::String describe() const;
};

// A bound that only a hang reaches: many times what the slowest code run here takes in a
// sanitizer build on a loaded machine. How fast that code is belongs in a benchmark.
inline constexpr int hangBoundMs = 30000;

// Runs the code in a forked child so that a hang, a crash or runaway memory use in the code under
// test fails the test instead of ending the test process. The child may take memoryLimitMb more
// address space than the test process has; allocations beyond it fail there.
IsolatedOutcome runIsolated(const std::function<int()>& code, int timeoutMs = hangBoundMs, size_t memoryLimitMb = 1024);
} // namespace svtn_test
