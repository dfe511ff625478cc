#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Names the framework takes from the system (the environment, the working folder, directory
// entries) whose bytes are not UTF-8: its string constructor would overrun the heap with them (the
// sanitizer build reports it; the normal build may crash later), and its decoder would make another
// name of them. They are no home, no temporary folder and no working folder, and a folder listing
// passes them over.
TEST(SystemNamesNotUtf8, AreNoHomeNoTemporaryOrWorkingFolderAndNoDirectoryEntry)
{
    svtn_test::ScopedTempFolder temp;
    const auto base = temp.get().getFullPathName().toStdString();
    // A Latin-1 letter, then as in a name of an old archive; the blank after the lead byte is no
    // continuation byte.
    const auto notText = base + "/h\xe0 ";
    const auto notTextFile = base + "/\xe0" + std::string(200, 'z') + ".svtnlib";
    ASSERT_EQ(::mkdir(notText.c_str(), 0700), 0);
    const int made = ::open(notTextFile.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(made, 0);
    ::close(made);
    ASSERT_TRUE(temp.file("Good.svtnlib").replaceWithText("x"));

    juce::StringArray listed;
    for (const auto& entry : juce::RangedDirectoryIterator(temp.get(), false, "*", juce::File::findFilesAndDirectories))
        listed.add(entry.getFile().getFileName());
    EXPECT_EQ(listed, juce::StringArray { "Good.svtnlib" });

    struct Row
    {
        const char* variable;
        std::string value;
        juce::File::SpecialLocationType location;
        juce::File expected;
    };
    const Row rows[] = {
        { "HOME", notText, juce::File::userHomeDirectory, {} },
        { "HOME", base, juce::File::userHomeDirectory, temp.get() },
        // As when it is not set.
        { "TMPDIR", notText, juce::File::tempDirectory, juce::File("/tmp") },
        { "TMPDIR", base, juce::File::tempDirectory, temp.get() },
    };
    for (const auto& row : rows)
    {
        const svtn_test::ScopedEnvironment variable(row.variable, row.value.c_str());
        EXPECT_EQ(juce::File::getSpecialLocation(row.location), row.expected) << row.variable << "=" << row.value;
    }

    const auto previous = juce::File::getCurrentWorkingDirectory();
    ASSERT_EQ(::chdir(notText.c_str()), 0);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), juce::File());
    ASSERT_TRUE(previous.setAsCurrentWorkingDirectory());

    // The folder's own removal passes over what it cannot name.
    ::unlink(notTextFile.c_str());
    ::rmdir(notText.c_str());
}
} // namespace
