#include "platform/SingleInstance.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace
{
TEST(SingleInstance, ASecondStartHandsItsCommandLineToTheRunningOne)
{
    svtn_test::ScopedTempFolder folder;
    juce::StringArray received;
    {
        platform::SingleInstance running("app", folder.get());
        ASSERT_TRUE(running.acquire());
        running.onCommandLine = [&](const juce::String& line) { received.add(line); };

        platform::SingleInstance second("app", folder.get());
        EXPECT_FALSE(second.acquire());
        const auto line = juce::String::fromUTF8("\"/home/u/My Library.svtnlib\" -x \xc3\xa9t\xc3\xa9.svtnprog");
        EXPECT_TRUE(second.sendToRunningInstance(line));
        EXPECT_TRUE(second.sendToRunningInstance(juce::String::repeatedString("a", 20000)));

        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received[0], line);
        EXPECT_EQ(received[1].length(), 20000);
    }

    // The running one has ended: the next start runs, even though a socket file was left.
    folder.file("app.socket").replaceWithText("");
    platform::SingleInstance next("app", folder.get());
    EXPECT_TRUE(next.acquire());
    next.onCommandLine = [&](const juce::String& line) { received.add(line); };
    platform::SingleInstance another("app", folder.get());
    EXPECT_FALSE(another.acquire());
    EXPECT_TRUE(another.sendToRunningInstance("x"));
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 3; }));
}

TEST(SingleInstance, NothingListeningMeansTheLineIsNotDelivered)
{
    svtn_test::ScopedTempFolder folder;
    platform::SingleInstance lone("app", folder.get());
    EXPECT_FALSE(lone.sendToRunningInstance("x", 100));
}

TEST(SingleInstance, LinesArrivingAfterTheInstanceIsGoneAreDropped)
{
    svtn_test::ScopedTempFolder folder;
    int calls = 0;
    {
        platform::SingleInstance running("app", folder.get());
        ASSERT_TRUE(running.acquire());
        running.onCommandLine = [&](const juce::String&) { ++calls; };
        platform::SingleInstance second("app", folder.get());
        EXPECT_TRUE(second.sendToRunningInstance("late"));
        // Give the listener time to post, but do not run the message loop before the end.
        juce::Thread::sleep(200);
    }
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(calls, 0);
}

TEST(SingleInstance, TheFallbackFolderIsPrivateToTheUser)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const juce::String previous = saved != nullptr ? juce::String(saved) : juce::String();
    unsetenv("XDG_RUNTIME_DIR");
    const auto folder = platform::SingleInstance::getRuntimeFolder();
    if (previous.isNotEmpty())
        setenv("XDG_RUNTIME_DIR", previous.toRawUTF8(), 1);

    ASSERT_TRUE(folder.isDirectory());
    EXPECT_TRUE(folder.isAChildOf(juce::File::getSpecialLocation(juce::File::tempDirectory)));
    struct stat info {};
    ASSERT_EQ(::stat(folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}
} // namespace

// One instance per display: the display's name is part of the instance's, the screen is not.
TEST(SingleInstanceNames, OnePerDisplay)
{
    using platform::SingleInstance;
    EXPECT_EQ(SingleInstance::nameForDisplay("app", ":0"), "app-_0");
    EXPECT_EQ(SingleInstance::nameForDisplay("app", ":0.0"), "app-_0");
    EXPECT_EQ(SingleInstance::nameForDisplay("app", ":1"), "app-_1");
    EXPECT_EQ(SingleInstance::nameForDisplay("app", "localhost:10.0"), "app-localhost_10");
    EXPECT_EQ(SingleInstance::nameForDisplay("app", "/tmp/x/../s:0"), "app-_tmp_x_.._s_0");
    EXPECT_EQ(SingleInstance::nameForDisplay("app", nullptr), "app");
    EXPECT_EQ(SingleInstance::nameForDisplay("app", ""), "app");
}
