#include "tests/support/IsolatedRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A helper that takes a lock of its own over and over, as the watchdog's posts take the
// allocator's and the message queue's, is never copied into a child while it holds it: every
// child finds the lock free. Without the gate about one fork in five lands inside it.
TEST(IsolatedRun, NoChildFindsALockThatAHelperHeldAtTheFork)
{
    std::mutex held;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::atomic<int> rounds { 0 };
    auto helper = svtn_test::startHelperThread([&] {
        std::unique_lock<std::mutex> guard(lock);
        for (;;)
        {
            {
                svtn_test::ParkedHelper parked;
                if (wake.wait_for(guard, std::chrono::microseconds(100), [&] { return stopping; }))
                    return;
            }
            std::lock_guard<std::mutex> work(held);
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < end)
                ;
            ++rounds;
        }
    });

    int lockedInChild = 0, notFinished = 0;
    for (int i = 0; i < 60; ++i)
    {
        const auto outcome = svtn_test::runIsolated([&held] { return held.try_lock() ? 0 : 1; });
        if (! outcome.finished)
            ++notFinished;
        else if (outcome.result != 0)
            ++lockedInChild;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    svtn_test::joinHelperThread(helper);

    EXPECT_EQ(notFinished, 0);
    EXPECT_EQ(lockedInChild, 0) << "of 60 children";
    EXPECT_GT(rounds.load(), 0) << "the helper never worked";
}

// A thread that is not a parked helper may hold any lock at any moment: while one runs, no child
// is made, and the outcome says why; once it has ended, the same code runs.
TEST(IsolatedRun, NoChildIsMadeBesideAThreadOfAnotherKind)
{
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::thread other([&] {
        std::unique_lock<std::mutex> guard(lock);
        wake.wait(guard, [&] { return stopping; });
    });

    const auto refused = svtn_test::runIsolated([] { return 7; });
    EXPECT_FALSE(refused.finished);
    EXPECT_FALSE(refused.crashed);
    EXPECT_TRUE(refused.describe().startsWith("was not run: 1 threads besides")) << refused.describe();

    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    other.join();
    const auto run = svtn_test::runIsolated([] { return 7; });
    EXPECT_TRUE(run.finished && run.result == 7) << run.describe();
}
