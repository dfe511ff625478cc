#include "platform/ChooserProcess.h"
#include "tests/support/ScopedEnvironment.h"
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
    platform::ChooserProcess::Ending ending;
};

// Runs the program to its end, ten seconds at the most.
Outcome runToEnd(const juce::StringArray& arguments, const juce::File& folder, const juce::StringPairArray& environment = {})
{
    auto outcome = std::make_shared<Outcome>();
    platform::ChooserProcess process(
        arguments, folder,
        [outcome](const auto& ending) {
            outcome->finished = true;
            outcome->ending = ending;
        },
        environment);
    EXPECT_TRUE(process.hasStarted());
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return outcome->finished; }));
    return *outcome;
}

TEST(ChooserProcess, TellsHowTheProgramEndedAndWhatItWroteAsItWroteIt)
{
    svtn_test::ScopedTempFolder folder;
    struct Case
    {
        juce::StringArray arguments;
        bool exited;
        int code;
        std::string output;
    };
    const Case cases[] = {
        // Started in the folder.
        { { "/bin/sh", "-c", "pwd" }, true, 0, folder.get().getFullPathName().toStdString() + "\n" },
        { { "/bin/sh", "-c", "echo /chosen; exit 1" }, true, 1, "/chosen\n" },
        { { "/bin/sh", "-c", "echo refused >&2; exit 255" }, true, 255, "" },
        { { "/bin/sh", "-c", "kill -9 $$" }, false, SIGKILL, "" },
        // Bytes that are not UTF-8 text are not decoded here.
        { { "/bin/sh", "-c", "printf 'caf\\351'" }, true, 0, "caf\xE9" },
        // A program that cannot be run.
        { { folder.file("no-such-program").getFullPathName() }, true, 127, "" },
    };
    for (const auto& each : cases)
    {
        const auto outcome = runToEnd(each.arguments, folder.get());
        const auto what = each.arguments.joinIntoString(" ");
        EXPECT_TRUE(outcome.finished) << what;
        EXPECT_EQ(outcome.ending.exited, each.exited) << what;
        EXPECT_EQ(outcome.ending.code, each.code) << what;
        EXPECT_EQ(outcome.ending.output, each.output) << what;
        EXPECT_FALSE(outcome.ending.outputCut) << what;
    }
}

TEST(ChooserProcess, KeepsTheStartOfAFloodOfOutputAndReadsTheRestToItsEnd)
{
    svtn_test::ScopedTempFolder folder;
    // A mebibyte, far more than the pipe holds: a reader that stopped at the limit would leave
    // the program blocked in its write, and the run would never end.
    const auto outcome = runToEnd({ "/bin/sh", "-c", "head -c 1048576 /dev/zero | tr '\\0' x; exit 3" },
                                  folder.get());
    EXPECT_TRUE(outcome.ending.exited);
    EXPECT_EQ(outcome.ending.code, 3);
    EXPECT_TRUE(outcome.ending.outputCut);
    EXPECT_EQ(outcome.ending.output, std::string(platform::ChooserProcess::outputLimit, 'x'));
}

TEST(ChooserProcess, RunsWithTheApplicationsEnvironmentAndTheChangesGiven)
{
    svtn_test::ScopedTempFolder folder;
    svtn_test::ScopedEnvironment kept("SVTN_KEPT", "kept");
    svtn_test::ScopedEnvironment replaced("LC_ALL", "xx_XX.UTF-8");
    juce::StringPairArray changes;
    changes.set("LC_ALL", "C.UTF-8");
    changes.set("SVTN_ADDED", "added");
    const auto outcome = runToEnd({ "/bin/sh", "-c", "echo \"$SVTN_KEPT $LC_ALL $SVTN_ADDED\"; env | grep -c '^LC_ALL='" },
                                  folder.get(), changes);
    EXPECT_EQ(outcome.ending.output, "kept C.UTF-8 added\n1\n");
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

    // The shell's own files, and the mask of blocked signals it was started with, read by the
    // shell itself before it starts any command: around each fork it blocks every signal for a
    // moment and clears its mask afterwards, so a command would see an empty mask, or that moment.
    const auto outcome = runToEnd({ "/bin/sh", "-c",
                                    "while read -r line; do case \"$line\" in SigBlk:*) mask=\"$line\" ;; esac; "
                                    "done < /proc/$$/status; ls /proc/$$/fd; echo \"$mask\"" },
                                  folder.get());

    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(open);
    EXPECT_EQ(outcome.ending.output, "0\n1\n2\nSigBlk:\t0000000000000000\n");
}

TEST(ChooserProcess, IsKilledAndReapedWhenItsOwnerGoesFirst)
{
    svtn_test::ScopedTempFolder folder;
    bool called = false;
    int processId = 0;
    {
        platform::ChooserProcess process({ "/bin/sh", "-c", "sleep 60" }, folder.get(), [&](const auto&) { called = true; });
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
