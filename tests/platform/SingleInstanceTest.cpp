#include "platform/SingleInstance.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
using List = platform::SingleInstance::List;

TEST(SingleInstance, ASecondStartHandsItsListToTheRunningOne)
{
    svtn_test::ScopedTempFolder folder;
    std::vector<List> received;
    // Each string stays one, whatever it holds; bytes that are not UTF-8 are carried as they are.
    const List names = { "/home/u", "my \"best\".svtnlib", "two\nlines \\ .svtnlib", "", "caf\xe9.svtnprog",
                         std::string(20000, 'a'), "--", "-x" };
    {
        platform::SingleInstance running("app", folder.get());
        ASSERT_TRUE(running.acquire());
        running.onHandOver = [&](const List& list) { received.push_back(list); };

        platform::SingleInstance second("app", folder.get());
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.sendToRunningInstance(names));
        EXPECT_TRUE(second.sendToRunningInstance({}));

        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received[0], names);
        EXPECT_TRUE(received[1].empty());
    }

    // The running one has ended: the next start runs, even though a socket file was left.
    folder.file("app.socket").replaceWithText("");
    platform::SingleInstance next("app", folder.get());
    EXPECT_TRUE(next.acquire());
    next.onHandOver = [&](const List& list) { received.push_back(list); };
    platform::SingleInstance another("app", folder.get());
    EXPECT_FALSE(another.acquire());
    EXPECT_TRUE(another.sendToRunningInstance({ "x" }));
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 3; }));
}

TEST(SingleInstance, NothingListeningMeansTheListIsNotDelivered)
{
    svtn_test::ScopedTempFolder folder;
    platform::SingleInstance lone("app", folder.get());
    EXPECT_FALSE(lone.sendToRunningInstance({ "x" }, 100));
}

TEST(SingleInstance, ListsArrivingAfterTheInstanceIsGoneAreDropped)
{
    svtn_test::ScopedTempFolder folder;
    int calls = 0;
    {
        platform::SingleInstance running("app", folder.get());
        ASSERT_TRUE(running.acquire());
        running.onHandOver = [&](const List&) { ++calls; };
        platform::SingleInstance second("app", folder.get());
        EXPECT_TRUE(second.sendToRunningInstance({ "late" }));
        // Give the listener time to post, but do not run the message loop before the end.
        juce::Thread::sleep(200);
    }
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(calls, 0);
}

// The framing carries any bytes; anything that is not one whole, well-formed list is refused.
TEST(SingleInstanceFraming, ListsGoAndComeBackWholeAndNothingElseIsTaken)
{
    using platform::SingleInstance;
    for (const List& list : { List {}, List { "" }, List { "a,b:c", "1:x,", "\n\n", "\xff\xfe" } })
    {
        List back { "left over" };
        ASSERT_TRUE(SingleInstance::unframe(SingleInstance::frame(list), back));
        EXPECT_EQ(back, list);
    }

    const std::string header = SingleInstance::frame({});
    const std::pair<std::string, const char*> refused[] = {
        { "", "nothing" },
        { "1:a,", "no header" },
        { "sorvatone-patch-archive hand-over 2\n1:a,", "another version" },
        { header + "1:a", "cut off" },
        { header + "2:a,", "too short for its length" },
        { header + "01:a,", "a leading zero" },
        { header + ":a,", "no length" },
        { header + "1a,", "no colon" },
        { header + "1:a;", "no comma" },
        { header + "1:a,x", "bytes after the last string" },
        { header + std::string("1:\0,", 4), "a zero byte" },
        { header + "99999999999:a,", "a length beyond any message" },
    };
    for (const auto& [message, why] : refused)
    {
        List list { "kept" };
        EXPECT_FALSE(SingleInstance::unframe(message, list)) << why;
        EXPECT_EQ(list, List { "kept" }) << why;
    }
}

// A raw local client on the running instance's socket.
int connectTo(const juce::File& socketFile)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = socketFile.getFullPathName().toStdString();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// The socket is a peer to distrust: a message that is not a whole list, too long, or from a
// sender that gave up before it was confirmed (its start has shown that it failed) opens nothing,
// and the next start is heard.
TEST(SingleInstance, OnlyWholeListsOfSendersThatWaitAreTaken)
{
    svtn_test::ScopedTempFolder folder;
    std::vector<List> received;
    platform::SingleInstance running("app", folder.get());
    ASSERT_TRUE(running.acquire());
    running.onHandOver = [&](const List& list) { received.push_back(list); };

    const auto message = platform::SingleInstance::frame({ "/w", "gave-up.svtnlib" });
    const std::string junk[] = { "not a list", message.substr(0, message.size() - 1),
                                 message + std::string(1024 * 1024, 'x') };
    for (const auto& bytes : junk)
    {
        const int descriptor = connectTo(folder.file("app.socket"));
        ASSERT_GE(descriptor, 0);
        // The longest is more than the socket holds: it is written while the listener reads.
        std::thread writer([&] {
            ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::shutdown(descriptor, SHUT_WR);
        });
        char answer = 0;
        EXPECT_LE(::recv(descriptor, &answer, 1, 0), 0) << "confirmed " << bytes.substr(0, 20);
        writer.join();
        ::close(descriptor);
    }
    // Sent whole, but closed without waiting for the confirmation.
    const int descriptor = connectTo(folder.file("app.socket"));
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::send(descriptor, message.data(), message.size(), MSG_NOSIGNAL), (ssize_t) message.size());
    ::close(descriptor);

    platform::SingleInstance second("app", folder.get());
    EXPECT_TRUE(second.sendToRunningInstance({ "/w", "next.svtnlib" }));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! received.empty(); }));
    svtn_test::deliverPendingMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (List { "/w", "next.svtnlib" }));
}

// A running instance that is stopped (a debugger, SIGSTOP) accepts nothing: its socket's queue
// fills, and each later start gives up within its bound instead of waiting as long as it is
// stopped.
TEST(SingleInstance, AStoppedInstanceHoldsNoLaterStartBeyondItsBound)
{
    svtn_test::ScopedTempFolder folder;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = folder.file("app.socket").getFullPathName().toStdString();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int stopped = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(stopped, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(stopped, 8), 0);

    constexpr int starts = 12;
    std::atomic<int> ended { 0 }, delivered { 0 };
    std::thread later([&] {
        for (int i = 0; i < starts; ++i, ++ended)
            if (platform::SingleInstance("app", folder.get()).sendToRunningInstance({ "/w", "x.svtnlib" }, 200))
                ++delivered;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ended < starts && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int endedInTime = ended;
    // Ends a start still waiting in connect, should there be one.
    ::shutdown(stopped, SHUT_RDWR);
    ::close(stopped);
    later.join();
    EXPECT_EQ(endedInTime, starts);
    EXPECT_EQ(delivered, 0);
}

// Without XDG_RUNTIME_DIR the folder is in the temporary folder, which may be deep enough that
// the socket's path does not fit a socket address; the hand-over works all the same.
TEST(SingleInstance, ASocketPathTooLongForAnAddressStillCarriesTheHandOver)
{
    svtn_test::ScopedTempFolder temporary;
    auto deep = temporary.get().getChildFile(juce::String::repeatedString("t", 98 - temporary.get().getFullPathName().length() - 1));
    ASSERT_TRUE(deep.createDirectory());
    ASSERT_EQ(deep.getFullPathName().length(), 98);
    svtn_test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    svtn_test::ScopedEnvironment temp("TMPDIR", deep.getFullPathName().toRawUTF8());
    const auto folder = platform::SingleInstance::getRuntimeFolder();
    ASSERT_TRUE(folder.isAChildOf(deep));
    const auto name = platform::SingleInstance::nameForDisplay("sorvatone-patch-archive", ":521");

    std::vector<List> received;
    {
        platform::SingleInstance running(name, folder);
        ASSERT_TRUE(running.acquire());
        running.onHandOver = [&](const List& list) { received.push_back(list); };
        EXPECT_TRUE(folder.getChildFile(name + ".socket").exists());
        platform::SingleInstance second(name, folder);
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.sendToRunningInstance({ "/w", "deep.svtnlib" }));
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 1; }));
    }
    EXPECT_FALSE(folder.getChildFile(name + ".socket").exists());
}

TEST(SingleInstance, TheFallbackFolderIsPrivateToTheUser)
{
    svtn_test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    svtn_test::ScopedTempFolder temporary;
    // A temporary folder named in bytes that are not UTF-8, or a relative one, is not taken.
    for (const char* value : { "/tmp/\xe0 ", "relative" })
    {
        svtn_test::ScopedEnvironment temp("TMPDIR", value);
        EXPECT_EQ(platform::SingleInstance::getRuntimeFolder().getParentDirectory(), juce::File("/tmp")) << value;
    }
    svtn_test::ScopedEnvironment temp("TMPDIR", temporary.get().getFullPathName().toRawUTF8());
    // Nor a runtime folder named so, even where it exists.
    const auto latin1 = temporary.get().getFullPathName().toStdString() + "/\xe0";
    ASSERT_EQ(::mkdir(latin1.c_str(), 0700), 0);
    {
        svtn_test::ScopedEnvironment notText("XDG_RUNTIME_DIR", latin1.c_str());
        EXPECT_TRUE(platform::SingleInstance::getRuntimeFolder().isAChildOf(temporary.get()));
    }
    // Gone before the temporary folder's removal lists it.
    ::rmdir(latin1.c_str());
    const auto folder = platform::SingleInstance::getRuntimeFolder();

    ASSERT_TRUE(folder.isDirectory());
    EXPECT_TRUE(folder.isAChildOf(temporary.get()));
    struct stat info {};
    ASSERT_EQ(::stat(folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Made by someone else, or open to others: not used.
    ASSERT_EQ(::chmod(folder.getFullPathName().toRawUTF8(), 0755), 0);
    EXPECT_EQ(platform::SingleInstance::getRuntimeFolder(), juce::File());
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
