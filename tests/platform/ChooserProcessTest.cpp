#include "platform/ChooserProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
struct Outcome
{
    bool finished = false;
    std::optional<juce::String> output;
};

// Runs the program to its end, ten seconds at the most.
Outcome runToEnd(const juce::StringArray& arguments, const juce::File& folder)
{
    auto outcome = std::make_shared<Outcome>();
    platform::ChooserProcess process(arguments, folder, [outcome](auto output) {
        outcome->finished = true;
        outcome->output = std::move(output);
    });
    EXPECT_TRUE(process.hasStarted());
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return outcome->finished; }));
    return *outcome;
}

TEST(ChooserProcess, GivesTheOutputOfAProgramThatEndsWellAndNothingOtherwise)
{
    svtn_test::ScopedTempFolder folder;
    struct Case
    {
        juce::StringArray arguments;
        std::optional<juce::String> expected;
    };
    const Case cases[] = {
        // Started in the folder.
        { { "/bin/sh", "-c", "pwd" }, folder.get().getFullPathName() + "\n" },
        { { "/bin/sh", "-c", "exit 0" }, juce::String() },
        { { "/bin/sh", "-c", "echo /chosen; exit 1" }, std::nullopt },
        { { "/bin/sh", "-c", "kill -9 $$" }, std::nullopt },
        // A program that cannot be run.
        { { folder.file("no-such-program").getFullPathName() }, std::nullopt },
    };
    for (const auto& each : cases)
    {
        const auto outcome = runToEnd(each.arguments, folder.get());
        EXPECT_TRUE(outcome.finished) << each.arguments.joinIntoString(" ");
        EXPECT_EQ(outcome.output, each.expected) << each.arguments.joinIntoString(" ");
    }
}

TEST(ChooserProcess, TakesNoneOfTheApplicationsFilesAndNoBlockedSignals)
{
    svtn_test::ScopedTempFolder folder;
    // A file of the application's that any program started would inherit unless closed.
    const int open = ::open(folder.file("held").getFullPathName().toRawUTF8(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(open, 0);
    sigset_t blocked, before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);

    // The shell's own files, and its mask of blocked signals.
    const auto outcome = runToEnd({ "/bin/sh", "-c", "ls /proc/$$/fd; grep SigBlk /proc/$$/status" }, folder.get());

    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(open);
    ASSERT_TRUE(outcome.output.has_value());
    EXPECT_EQ(*outcome.output, "0\n1\n2\nSigBlk:\t0000000000000000\n");
}

TEST(ChooserProcess, IsKilledAndReapedWhenItsOwnerGoesFirst)
{
    svtn_test::ScopedTempFolder folder;
    bool called = false;
    int processId = 0;
    {
        platform::ChooserProcess process({ "/bin/sh", "-c", "sleep 60" }, folder.get(), [&](auto) { called = true; });
        ASSERT_TRUE(process.hasStarted());
        processId = process.getProcessId();
        ASSERT_EQ(kill(processId, 0), 0);
    }
    // Gone, and no zombie left behind: the id names no process of ours any more.
    EXPECT_EQ(kill(processId, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_TRUE(svtn_test::deliverPendingMessages());
    EXPECT_FALSE(called);
}
} // namespace
