#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

// Run only as the child of the test below, which gives it a short time limit.
TEST(TestTimeLimit, DISABLED_NeverEnds)
{
    juce::WaitableEvent never;
    never.wait(-1);
}

TEST(TestTimeLimit, AHangingTestEndsItsProcessWithItsNameAndAFailure)
{
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    setenv("SVTN_TEST_TIME_LIMIT_MS", "500", 1);
    juce::ChildProcess child;
    const bool started = child.start(
        juce::StringArray { self, "--gtest_also_run_disabled_tests", "--gtest_filter=TestTimeLimit.DISABLED_NeverEnds" },
        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    unsetenv("SVTN_TEST_TIME_LIMIT_MS");
    ASSERT_TRUE(started);

    // The limit ends it after half a second; its stacks are printed first, which takes a while.
    const bool ended = child.waitForProcessToFinish(90000);
    if (! ended)
        child.kill();
    ASSERT_TRUE(ended);
    const auto output = child.readAllProcessOutput();
    EXPECT_EQ(child.getExitCode(), 1u);
    EXPECT_TRUE(output.contains("TestTimeLimit.DISABLED_NeverEnds was still running after 500 ms")) << output;
    EXPECT_TRUE(output.contains("Modal dialog on screen: none")) << output;
}
