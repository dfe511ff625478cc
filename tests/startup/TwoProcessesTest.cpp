// Starts the application itself twice, as a user would, and checks that the second start hands
// its document to the first and ends.
#include "data/LibraryData.h"
#include "files/LibraryFileWriter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
// The title of the first window of the process, or empty.
juce::String windowTitleOf(juce::uint32 pid)
{
    juce::ChildProcess search;
    if (! search.start(juce::StringArray { "xdotool", "search", "--pid", juce::String(pid), "--name", "sorvatone" }))
        return {};
    const auto ids = juce::StringArray::fromLines(search.readAllProcessOutput().trim());
    if (ids.isEmpty() || ids[0].isEmpty())
        return {};
    juce::ChildProcess name;
    if (! name.start(juce::StringArray { "xdotool", "getwindowname", ids[0] }))
        return {};
    return name.readAllProcessOutput().trim();
}

// Polls without the message loop: the application runs in other processes.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         juce::Time::getMillisecondCounter() < end; juce::Thread::sleep(50))
        if (condition())
            return true;
    return condition();
}

TEST(TwoProcesses, SecondStartOpensItsLibraryInTheRunningInstanceAndEnds)
{
    if (std::getenv("DISPLAY") == nullptr || ! juce::File(SVTN_APP_PATH).existsAsFile())
        GTEST_SKIP() << "needs a display and the application";

    svtn_test::ScopedTempFolder folder;
    const auto home = folder.file("home");
    const auto runtime = folder.file("runtime");
    home.createDirectory();
    runtime.createDirectory();
    ::chmod(runtime.getFullPathName().toRawUTF8(), 0700);

    // No automatic receive: its error dialog would hold the documents back (they wait until no
    // dialog is open).
    const auto preferences = home.getChildFile(".config/Preferences/VELK sorvatone Patch Archive/PreferencesData.xml");
    preferences.getParentDirectory().createDirectory();
    preferences.replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<PreferencesData><AutoReceive Value=\"0\"/></PreferencesData>\n");

    x52718_data::LibraryData library;
    library.initialize();
    const auto document = folder.file("Handed Over.svtnlib");
    ASSERT_EQ(x52718_file::LibraryFileWriter(&library).write(document), 0);

    // ChildProcess takes no environment; the shell sets it for each start.
    const auto pidFile = folder.file("pid");
    const auto start = [&](const juce::String& arguments) {
        auto process = std::make_unique<juce::ChildProcess>();
        const auto command = "echo $$ > " + pidFile.getFullPathName().quoted('\'') + "; HOME=" + home.getFullPathName().quoted('\'') + " XDG_RUNTIME_DIR="
                           + runtime.getFullPathName().quoted('\'') + " exec " + juce::String(SVTN_APP_PATH).quoted('\'')
                           + " " + arguments;
        EXPECT_TRUE(process->start(juce::StringArray { "/bin/sh", "-c", command }, 0));
        return process;
    };

    auto first = start("");
    ASSERT_TRUE(waitFor([&] { return pidFile.loadFileAsString().trim().isNotEmpty(); }, 30000));
    const auto firstPid = (juce::uint32) pidFile.loadFileAsString().trim().getIntValue();
    ASSERT_TRUE(waitFor([&]() -> bool { return windowTitleOf(firstPid) == "sorvatone Patch Archive - Untitled"; }, 60000));

    auto second = start(document.getFullPathName().quoted('\''));
    EXPECT_TRUE(second->waitForProcessToFinish(30000));
    EXPECT_EQ(second->getExitCode(), 0u);

    EXPECT_TRUE(waitFor([&]() -> bool { return windowTitleOf(firstPid) == "sorvatone Patch Archive - Handed Over.svtnlib"; }, 30000))
        << windowTitleOf(firstPid);

    ::kill((pid_t) firstPid, SIGTERM);
    EXPECT_TRUE(first->waitForProcessToFinish(30000));
    EXPECT_EQ(first->getExitCode(), 0u);
}
} // namespace
