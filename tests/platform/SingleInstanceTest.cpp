#include "platform/SingleInstance.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using List = platform::SingleInstance::List;
using Delivery = platform::SingleInstance::Delivery;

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
        EXPECT_EQ(second.sendToRunningInstance(names), Delivery::taken);
        EXPECT_EQ(second.sendToRunningInstance({}), Delivery::taken);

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
    EXPECT_EQ(another.sendToRunningInstance({ "x" }), Delivery::taken);
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 3; }));
}

TEST(SingleInstance, NothingListeningMeansTheListIsNotDelivered)
{
    svtn_test::ScopedTempFolder folder;
    platform::SingleInstance lone("app", folder.get());
    EXPECT_EQ(lone.sendToRunningInstance({ "x" }, 100), Delivery::notAnswered);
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
        EXPECT_EQ(second.sendToRunningInstance({ "late" }), Delivery::taken);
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
    EXPECT_EQ(second.sendToRunningInstance({ "/w", "next.svtnlib" }), Delivery::taken);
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
            if (platform::SingleInstance("app", folder.get()).sendToRunningInstance({ "/w", "x.svtnlib" }, 200) == Delivery::taken)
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
        EXPECT_EQ(second.sendToRunningInstance({ "/w", "deep.svtnlib" }), Delivery::taken);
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

// Lists are taken while the instance runs; once it decides to end they are refused, and a later
// start then runs in its place as soon as it has ended. A decision to end taken while a confirmed
// list is still on its way to the message thread is refused instead: that list is opened.
TEST(SingleInstance, AnInstanceThatIsEndingRefusesAndTheLaterStartRunsInItsPlace)
{
    svtn_test::ScopedTempFolder folder;
    std::vector<List> received;
    auto running = std::make_unique<platform::SingleInstance>("app", folder.get());
    ASSERT_TRUE(running->acquire());
    running->onHandOver = [&](const List& list) { received.push_back(list); };

    platform::SingleInstance second("app", folder.get());
    ASSERT_EQ(second.sendToRunningInstance({ "/w", "under way.svtnlib" }), Delivery::taken);
    EXPECT_FALSE(running->stopTaking()) << "a confirmed list had not reached the handler yet";
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 1; }));
    ASSERT_TRUE(running->stopTaking());
    EXPECT_EQ(second.sendToRunningInstance({ "/w", "refused.svtnlib" }), Delivery::refused);

    std::atomic<bool> ended { false };
    platform::SingleInstance::Start start = platform::SingleInstance::Start::notAnswered;
    std::thread later([&] {
        start = platform::SingleInstance("app", folder.get()).startOrHandOver({ "/w", "in its place.svtnlib" }, 5000);
        ended = true;
    });
    juce::Thread::sleep(300);
    EXPECT_FALSE(ended) << "the later start gave up while the instance was still ending";
    running.reset();
    later.join();
    EXPECT_EQ(start, platform::SingleInstance::Start::running);
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(received.size(), 1u);
}

// Connections that send nothing (later starts stopped in a debugger, or slowed by a busy machine)
// are served beside the others: a real later start behind three of them is still taken within
// its own bound (each idle one is held for two seconds; one after the other they held it six).
TEST(SingleInstance, ConnectionsThatSendNothingHoldNoOtherStart)
{
    svtn_test::ScopedTempFolder folder;
    std::vector<List> received;
    platform::SingleInstance running("app", folder.get());
    ASSERT_TRUE(running.acquire());
    running.onHandOver = [&](const List& list) { received.push_back(list); };

    int idle[3];
    for (int& descriptor : idle)
        ASSERT_GE(descriptor = connectTo(folder.file("app.socket")), 0);
    platform::SingleInstance later("app", folder.get());
    EXPECT_EQ(later.sendToRunningInstance({ "/w", "behind idle ones.svtnlib" }), Delivery::taken);
    for (int descriptor : idle)
        ::close(descriptor);
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], (List { "/w", "behind idle ones.svtnlib" }));
}

// The other users' side of these tests is played by processes of their own (as root, forked and
// given another user's identity); run as an ordinary user, only what that user can do is tried.
constexpr uid_t theUser = 65534;
constexpr gid_t theUsersGroup = 65534;
constexpr uid_t anotherUser = 65533;

bool becomeUser(uid_t uid, gid_t gid)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && ::geteuid() == uid
        && ::setuid(0) != 0;
}

// A process of another user that runs beside the test until told to stop (its stop pipe is
// closed), then writes its report and ends. Bounded: killed after the test's own bound.
class OtherUsersProcess
{
public:
    OtherUsersProcess(uid_t uid, const std::function<std::string(int stop)>& code)
    {
        int stopPipe[2], reportPipe[2];
        if (::pipe2(stopPipe, O_CLOEXEC) != 0 || ::pipe2(reportPipe, O_CLOEXEC) != 0)
            return;
        juce::String refusal;
        pid = svtn_test::forkWithoutOtherThreads(refusal);
        if (pid == 0)
        {
            ::close(stopPipe[1]);
            ::close(reportPipe[0]);
            const auto text = becomeUser(uid, uid) ? code(stopPipe[0]) : std::string("could not become the user");
            [[maybe_unused]] const auto written = ::write(reportPipe[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(stopPipe[0]);
        ::close(reportPipe[1]);
        stop = stopPipe[1];
        report = reportPipe[0];
    }

    ~OtherUsersProcess() { finish(); }

    // Tells it to stop and returns its report (empty when it did not answer within 30 s).
    std::string finish()
    {
        if (pid <= 0)
            return {};
        ::close(stop);
        std::string text;
        char chunk[512];
        for (;;)
        {
            pollfd entry { report, POLLIN, 0 };
            if (::poll(&entry, 1, 30000) <= 0)
                break;
            const auto got = ::read(report, chunk, sizeof chunk);
            if (got <= 0)
                break;
            text.append(chunk, (size_t) got);
        }
        ::close(report);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
        return text;
    }

private:
    pid_t pid = -1;
    int stop = -1;
    int report = -1;
};

bool stopRequested(int stop)
{
    pollfd entry { stop, POLLIN, 0 };
    return ::poll(&entry, 1, 0) > 0;
}

// Which folder the hand-over uses: XDG_RUNTIME_DIR only where it is the user's own folder, not a
// link, and open to nobody else; every other one gives way to the private folder in the
// temporary folder. A SingleInstance handed such a folder directly does not listen in it either.
TEST(SingleInstanceRuntimeFolder, OnlyTheUsersOwnPrivateFolderIsUsed)
{
    const bool asRoot = ::geteuid() == 0;
    svtn_test::ScopedTempFolder temp;
    const auto base = temp.file("rows");
    ASSERT_TRUE(base.createDirectory());
    const auto theirs = temp.file("theirs");
    ASSERT_TRUE(theirs.createDirectory());
    if (asRoot)
    {
        ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0711), 0);
        ASSERT_EQ(::chown(base.getFullPathName().toRawUTF8(), theUser, theUsersGroup), 0);
        ASSERT_EQ(::chown(theirs.getFullPathName().toRawUTF8(), anotherUser, anotherUser), 0);
        ASSERT_EQ(::chmod(theirs.getFullPathName().toRawUTF8(), 0700), 0);
    }

    struct Row
    {
        const char* name;
        const char* folder;
        mode_t mode; // 0: made otherwise
        const char* expected;
    };
    const Row rows[] = {
        { "the user's private folder", "private", 0700, "runtime, listens" },
        { "a shared folder (0777)", "shared", 0777, "fallback, alone" },
        { "a shared folder with the sticky bit (1777)", "sticky", 01777, "fallback, alone" },
        { "a folder the group may read (0750)", "group", 0750, "fallback, alone" },
        { "a link to the user's private folder", "link", 0, "fallback, alone" },
        { "another user's private folder", "theirs", 0, "fallback, alone" },
    };

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const auto outcome = svtn_test::runIsolated([&] {
        ::close(report[0]);
        if (asRoot && ! becomeUser(theUser, theUsersGroup))
            return 1;
        ::umask(022);
        std::string lines;
        for (const auto& row : rows)
        {
            auto folder = base.getChildFile(row.folder);
            const auto path = folder.getFullPathName().toStdString();
            if (row.mode != 0 && (::mkdir(path.c_str(), 0700) != 0 || ::chmod(path.c_str(), row.mode) != 0))
                return 2;
            if (std::string(row.folder) == "link" && ::symlink(base.getChildFile("private").getFullPathName().toRawUTF8(), path.c_str()) != 0)
                return 3;
            if (std::string(row.folder) == "theirs")
            {
                if (! asRoot)
                {
                    lines += "not run\n";
                    continue;
                }
                folder = theirs;
            }
            svtn_test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.getFullPathName().toRawUTF8());
            svtn_test::ScopedEnvironment temporary("TMPDIR", base.getFullPathName().toRawUTF8());
            const auto chosen = platform::SingleInstance::getRuntimeFolder();
            const auto fallback = base.getChildFile("sorvatone-patch-archive-" + juce::String((int) ::getuid()));
            std::string line = "elsewhere: " + chosen.getFullPathName().toStdString();
            if (chosen == folder)
                line = "runtime";
            else if (chosen == fallback)
                line = "fallback";
            {
                platform::SingleInstance instance("app", folder);
                const bool acquired = instance.acquire();
                struct stat info {};
                const bool listens = ::lstat((path + "/app.socket").c_str(), &info) == 0;
                if (! acquired)
                    line += ", refused";
                else
                    line += listens ? ", listens" : ", alone";
            }
            lines += line + "\n";
        }
        return ::write(report[1], lines.data(), lines.size()) == (ssize_t) lines.size() ? 0 : 4;
    });
    ::close(report[1]);
    std::string lines;
    char chunk[4096];
    for (ssize_t got; (got = ::read(report[0], chunk, sizeof chunk)) > 0;)
        lines.append(chunk, (size_t) got);
    ::close(report[0]);
    ASSERT_TRUE(outcome.finished && outcome.result == 0) << "the rows' process " << outcome.describe();

    size_t start = 0;
    for (const auto& row : rows)
    {
        const auto end = lines.find('\n', start);
        ASSERT_NE(end, std::string::npos) << row.name;
        const auto line = lines.substr(start, end - start);
        start = end + 1;
        if (line == "not run")
        {
            std::printf("row \"%s\" not run: only root can make another user's folder\n", row.name);
            continue;
        }
        EXPECT_EQ(line, row.expected) << row.name;
    }
}

// Reads what a peer sends until it closes its end, within a bound; nullopt when it did not close.
std::optional<std::string> readUntilClosed(int descriptor, int boundMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    std::string bytes;
    char chunk[4096];
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        pollfd entry { descriptor, POLLIN, 0 };
        if (left <= 0 || ::poll(&entry, 1, (int) left) <= 0)
            return std::nullopt;
        const auto got = ::recv(descriptor, chunk, sizeof chunk, 0);
        if (got <= 0)
            return bytes;
        bytes.append(chunk, (size_t) got);
    }
}

// An instance that ends closes the connections it has not answered: one it had not taken in yet,
// or not read to the end, comes to the later start as a reset rather than as an end. Either way
// nothing was taken, and the later start runs in its place once the lock is free. The test plays
// the ending instance: it holds the lock and the socket, lets the later start's connection
// arrive, and leaves it in each way before it ends.
TEST(SingleInstance, ALaterStartThatTheEndingInstanceLeftUnansweredRunsInItsPlace)
{
    enum class Left
    {
        inTheQueue,
        acceptedUnread,
        readToTheEnd
    };
    for (const auto left : { Left::inTheQueue, Left::acceptedUnread, Left::readToTheEnd })
    {
        SCOPED_TRACE((int) left);
        svtn_test::ScopedTempFolder folder;
        const int lock = ::open(folder.file("app.lock").getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = folder.file("app.socket").getFullPathName().toStdString();
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::listen(listening, 8), 0);

        // Its bound is far beyond what the test takes, however slow the machine.
        auto start = platform::SingleInstance::Start::notAnswered;
        std::thread later([&] {
            start = platform::SingleInstance("app", folder.get()).startOrHandOver({ "/w", "in its place.svtnlib" }, 30000);
        });
        pollfd connecting { listening, POLLIN, 0 };
        const bool connected = ::poll(&connecting, 1, 20000) == 1;
        if (connected && left != Left::inTheQueue)
        {
            const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (left == Left::acceptedUnread)
            {
                pollfd arriving { connection, POLLIN, 0 };
                EXPECT_EQ(::poll(&arriving, 1, 20000), 1);
            }
            else
                EXPECT_TRUE(readUntilClosed(connection, 20000).has_value());
            ::close(connection);
        }
        // As the instance ends: the socket goes, then the lock.
        ::close(listening);
        ::unlink(path.c_str());
        ::close(lock);
        later.join();
        EXPECT_TRUE(connected);
        EXPECT_EQ(start, platform::SingleInstance::Start::running);
    }
}

// A peer of another user on the socket is refused at both ends: the running instance closes its
// connection unheard, and a later start that finds another user's process listening sends it
// nothing and says that it could not hand over. Root plays the other user here.
TEST(SingleInstance, APeerOfAnotherUserIsRefusedAtBothEnds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run processes as two users";
    svtn_test::ScopedTempFolder temp;
    ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0711), 0);
    const auto listening = temp.file("listening");
    const auto sending = temp.file("sending");
    for (const auto& folder : { listening, sending })
    {
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_EQ(::chmod(folder.getFullPathName().toRawUTF8(), 0700), 0);
        ASSERT_EQ(::chown(folder.getFullPathName().toRawUTF8(), theUser, theUsersGroup), 0);
    }

    // The user's running instance; another user's process connects and sends a list.
    {
        OtherUsersProcess running(theUser, [&](int stop) -> std::string {
            platform::SingleInstance instance("app", listening);
            if (! instance.acquire())
                return "not running";
            pollfd entry { stop, POLLIN, 0 };
            ::poll(&entry, 1, 30000);
            return "ran";
        });
        const auto socketPath = listening.getChildFile("app.socket");
        int descriptor = -1;
        for (int tries = 0; tries < 600 && descriptor < 0; ++tries)
            if ((descriptor = connectTo(socketPath)) < 0)
                juce::Thread::sleep(50);
        ASSERT_GE(descriptor, 0) << "the user's instance did not listen";
        const auto message = platform::SingleInstance::frame({ "/w", "theirs.svtnlib" });
        ::send(descriptor, message.data(), message.size(), MSG_NOSIGNAL);
        ::shutdown(descriptor, SHUT_WR);
        const auto answer = readUntilClosed(descriptor, 10000);
        ::close(descriptor);
        ASSERT_TRUE(answer.has_value()) << "the running instance held the other user's connection";
        EXPECT_EQ(*answer, "") << "the running instance answered another user";
        EXPECT_EQ(running.finish(), "ran");
    }

    // Another user's process holds the lock and listens in the user's folder; the user's later
    // start reaches it and must send it nothing.
    {
        const auto lock = sending.getChildFile("app.lock").getFullPathName().toStdString();
        const int lockDescriptor = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(lockDescriptor, 0);
        ASSERT_EQ(::fchmod(lockDescriptor, 0666), 0);
        ASSERT_EQ(::flock(lockDescriptor, LOCK_EX | LOCK_NB), 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = sending.getChildFile("app.socket").getFullPathName().toStdString();
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int theirs = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::bind(theirs, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
        ASSERT_EQ(::listen(theirs, 8), 0);

        const auto outcome = svtn_test::runIsolated([&] {
            if (! becomeUser(theUser, theUsersGroup))
                return 1;
            const auto start = platform::SingleInstance("app", sending).startOrHandOver({ "/w", "secret.svtnlib" }, 3000);
            using Start = platform::SingleInstance::Start;
            if (start == Start::notAnswered)
                return 0;
            return start == Start::running ? 2 : 3;
        });
        EXPECT_TRUE(outcome.finished && outcome.result == 0) << "the later start " << outcome.describe()
                                                             << " (2: ran as a second instance, 3: handed over)";
        pollfd entry { theirs, POLLIN, 0 };
        ASSERT_EQ(::poll(&entry, 1, 0), 1) << "the later start did not even connect";
        const int connection = ::accept4(theirs, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(connection, 0);
        const auto sent = readUntilClosed(connection, 10000);
        ::close(connection);
        ::close(theirs);
        ::close(lockDescriptor);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, "") << "the later start sent its names to another user";
    }
}

// Another user who may rename entries in the temporary folder (world-writable without the
// sticky bit here) swaps the user's private folder with one of their own, over and over, while
// listening there as if they were the user's instance. No start of the user's hands them a name:
// what the lock and the socket are reached through is the folder that was checked.
TEST(SingleInstanceRuntimeFolder, AFolderSwappedInAnotherUsersWayReceivesNoName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run processes as two users";
    svtn_test::ScopedTempFolder temp;
    ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0711), 0);
    const auto shared = temp.file("shared");
    ASSERT_TRUE(shared.createDirectory());
    ASSERT_EQ(::chmod(shared.getFullPathName().toRawUTF8(), 0777), 0);
    const auto privateName = "sorvatone-patch-archive-" + std::to_string(theUser);
    const auto sharedPath = shared.getFullPathName().toStdString();
    const std::string secret = "Secret Client Patches.svtnlib";

    // The user's folder exists before the swapping begins, as after an earlier run.
    const auto made = svtn_test::runIsolated([&] {
        if (! becomeUser(theUser, theUsersGroup))
            return 1;
        svtn_test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
        svtn_test::ScopedEnvironment temporary("TMPDIR", sharedPath.c_str());
        return platform::SingleInstance::getRuntimeFolder() == juce::File() ? 2 : 0;
    });
    ASSERT_TRUE(made.finished && made.result == 0) << made.describe();

    OtherUsersProcess swapper(anotherUser, [&](int stop) -> std::string {
        const auto decoy = sharedPath + "/decoy";
        if (::mkdir(decoy.c_str(), 0777) != 0 || ::chmod(decoy.c_str(), 0777) != 0)
            return "no decoy";
        const int lock = ::open((decoy + "/app.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock < 0 || ::fchmod(lock, 0666) != 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
            return "no lock";
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = decoy + "/app.socket";
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::umask(0);
        if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listening, 64) != 0)
            return "no socket";
        int swaps = 0, leaks = 0, connections = 0;
        while (! stopRequested(stop))
        {
            if (::renameat2(AT_FDCWD, (sharedPath + "/" + privateName).c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE) == 0)
                ++swaps;
            for (int connection; (connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            {
                ++connections;
                const auto bytes = readUntilClosed(connection, 200);
                if (bytes && bytes->find(secret) != std::string::npos)
                    ++leaks;
                const char confirmation = '+';
                ::send(connection, &confirmation, 1, MSG_NOSIGNAL);
                ::close(connection);
            }
        }
        return "swaps " + std::to_string(swaps) + " leaks " + std::to_string(leaks) + " connections " + std::to_string(connections);
    });

    constexpr int starts = 2000;
    const auto outcome = svtn_test::runIsolated([&] {
        if (! becomeUser(theUser, theUsersGroup))
            return 1;
        svtn_test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
        svtn_test::ScopedEnvironment temporary("TMPDIR", sharedPath.c_str());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < starts && std::chrono::steady_clock::now() < end; ++i)
        {
            platform::SingleInstance start("app", platform::SingleInstance::getRuntimeFolder());
            if (start.startOrHandOver({ "/w", secret }, 300) == platform::SingleInstance::Start::handedOver)
                return 2;
        }
        return 0;
    });
    const auto report = swapper.finish();
    EXPECT_TRUE(outcome.finished && outcome.result == 0) << "the user's starts " << outcome.describe() << " (2: handed over)";
    EXPECT_NE(report.find(" leaks 0 connections 0"), std::string::npos) << report;
    EXPECT_EQ(report.find("swaps 0 "), std::string::npos) << "the folder was never swapped: " << report;
    std::printf("the other user's process: %s\n", report.c_str());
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
