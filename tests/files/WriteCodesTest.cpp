/*
 * Checks the file writers' result codes and what they leave on disk. LibraryFileWriter and
 * ProgramFileWriter must replace a target whole, refuse folders, missing folders and protected
 * files with OpenFile or DeleteFile, and on a write cut short give WriteData while keeping the old
 * file and leaving nothing beside it. AtomicFileWriter must also write an empty file.
 * FileExtensionChecker must force its extension onto a chosen name, whether the extension is given
 * with or without a dot. countChildren is how every test looks for temporaries left behind.
 */
#include "files/AtomicFileWriter.h"
#include "files/FileExtensionChecker.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "files/LibraryFileWriter.h"
#include "files/ProgramFileWriter.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace files_test;

using svtn_test::ScopedFileSizeLimit;

namespace
{
// Reads the whole file so old and new contents can be compared byte for byte.
juce::MemoryBlock contentsOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

int countChildren(const juce::File& folder)
{
    // The first count skips hidden entries and the second counts dot-named ones, so a hidden
    // temporary left beside the target is counted too.
    return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*")
         + folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, ".*");
}

} // namespace

TEST(WriteCodes, ReplacingAFileReplacesItWhole)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("lib.svtnlib");
    // A 2 MiB file of zeros is written first, far larger than the library written over it.
    ASSERT_TRUE(file.replaceWithData(juce::MemoryBlock(2 * 1024 * 1024, true).getData(), 2 * 1024 * 1024));

    const auto library = sampleLibrary();
    ASSERT_EQ(x52718_file::LibraryFileWriter(&library).write(file), FileWriteError::NoError);
    // Under 1 MiB shows the file was replaced, not written over in place with the old tail left
    // on.
    EXPECT_LT(file.getSize(), 1024 * 1024) << "no bytes of the old file remain";
    x52718_data::LibraryData back;
    EXPECT_EQ(x52718_file::LibraryFileReader(&back).read(file), FileReadError::NoError);
    EXPECT_EQ(countChildren(temp.get()), 1) << "no temporary file is left behind";
}

TEST(WriteCodes, TargetsThatCannotBeWritten)
{
    svtn_test::ScopedTempFolder temp;
    const auto program = sampleProgram(1);

    // OpenFile: the folder does not exist (nothing is created), or the target is a folder (kept).
    const auto inMissingFolder = temp.file("no such folder").getChildFile("p.svtnprog");
    EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(inMissingFolder), FileWriteError::OpenFile);
    // The writer must not create the missing folder on the way.
    EXPECT_FALSE(inMissingFolder.getParentDirectory().exists());

    const auto folder = temp.file("folder.svtnprog");
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(folder.getChildFile("inside").replaceWithText("kept"));
    // A folder at the target path is refused, and the file inside it must stay.
    EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(folder), FileWriteError::OpenFile);
    EXPECT_EQ(folder.getChildFile("inside").loadFileAsString(), "kept");

    // DeleteFile: a file exists at the target and cannot be replaced. Nothing can be created beside
    // /proc/version, whoever runs the test.
    const juce::File system("/proc/version");
    const auto before = system.loadFileAsString();
    // /proc/version exists but cannot be replaced, so the writer gives DeleteFile and its text
    // stays as it was.
    EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(system), FileWriteError::DeleteFile);
    EXPECT_EQ(system.loadFileAsString(), before);

    if (geteuid() != 0) // permissions bind only other users
    {
        const auto locked = temp.file("locked");
        ASSERT_TRUE(locked.createDirectory());
        ASSERT_TRUE(locked.getChildFile("old.svtnprog").replaceWithText("old"));
        // The folder is made read-only, so the old file in it cannot be replaced (DeleteFile) and
        // a new one cannot be created (OpenFile).
        ASSERT_TRUE(locked.setReadOnly(true, false));
        EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(locked.getChildFile("old.svtnprog")), FileWriteError::DeleteFile);
        EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(locked.getChildFile("new.svtnprog")), FileWriteError::OpenFile);
        // Write permission is given back before the old file's text is checked.
        locked.setReadOnly(false, false);
        EXPECT_EQ(locked.getChildFile("old.svtnprog").loadFileAsString(), "old");
    }
}

// A write that fails part-way (here: a file size limit, as on a full disk) gives WriteData and leaves
// the old file as it was, with no partial file beside it.
TEST(WriteCodes, FailurePartWayKeepsTheOldFile)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("lib.svtnlib");
    const auto old = sampleProgram(3);
    ASSERT_EQ(x52718_file::ProgramFileWriter(&old).write(file), FileWriteError::NoError);
    const auto before = contentsOf(file);

    const auto library = sampleLibrary();
    int code = -1;
    {
        // The limit lasts only while this scope runs, and the library written is larger than 20000
        // bytes, so the write fails part-way.
        ScopedFileSizeLimit limit(20000);
        ASSERT_TRUE(limit.active);
        code = x52718_file::LibraryFileWriter(&library).write(file);
    }
    EXPECT_EQ(code, FileWriteError::WriteData);
    EXPECT_EQ(contentsOf(file), before);
    // Only lib.svtnlib remains, so the partial write left no temporary.
    EXPECT_EQ(countChildren(temp.get()), 1);

    EXPECT_EQ(file::AtomicFileWriter::write(file, juce::MemoryBlock()), FileWriteError::NoError) << "an empty file is a file";
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(file.getSize(), 0);
}

TEST(FileExtensionChecker, ForcesTheExtension)
{
    const juce::File folder("/some/folder");
    const struct
    {
        const char* extension;
        const char* chosen;
        const char* forced;
    } cases[] = {
        { ".svtnlib", "Song", "Song.svtnlib" },
        { ".svtnlib", "Song.txt", "Song.svtnlib" },
        { ".svtnlib", "Song.old.txt", "Song.old.svtnlib" },
        { ".svtnlib", "Song.SVTNLIB", "Song.svtnlib" },
        { ".svtnlib", "Song.svtnlib", "Song.svtnlib" },
        { "svtnprog", "Lead", "Lead.svtnprog" },
        { "svtnprog", "Lead.", "Lead.svtnprog" },
    };
    for (const auto& c : cases)
    {
        // The chosen name's last extension is replaced, a differently cased match is written in
        // lower case, and a trailing dot is dropped; an extension given without a dot gives the
        // same result.
        const auto result = file::FileExtensionChecker(c.extension).applyTo(folder.getChildFile(c.chosen));
        EXPECT_EQ(result.getFileName(), c.forced) << c.chosen;
        EXPECT_EQ(result.getParentDirectory(), folder);
    }
    // Giving the extension without its dot still stores ProgramFileExtension.
    EXPECT_EQ(file::FileExtensionChecker("svtnprog").extension, ProgramFileExtension);
}
