#include "tests/menu/FileDropFixture.h"

#include <map>

#include <unistd.h>

namespace
{
class FileDropUriTest : public menu_test::FileDropTest
{
protected:
    void SetUp() override
    {
        FileDropTest::SetUp();
        writeProgram("One.svtnprog", "Once");
        // Decoded once, "%2541%20" is "%41 "; decoded twice, it would name the second file.
        writeProgram("a%41 b+c.svtnprog", "Once");
        writeProgram("aA b+c.svtnprog", "Twice");
        writeProgram("control.svtnprog", "Once");
    }
};
} // namespace

TEST_F(FileDropUriTest, OnlyThisMachinesFilesOpenDecodedOnceAndAnythingElseIsNamedInTheReadAlert)
{
    struct Row
    {
        const char* what;
        juce::String uri;
        juce::String opened;  // program 3's name after the drop, or
        juce::String refused; // the name below the alert's text
    };
    const auto path = folder.file("One.svtnprog").getFullPathName();
    const auto escapedPath = path.replace("/", "%2F");
    const Row rows[] = {
        { "no host", "file://" + path, "Once", {} },
        { "localhost", "file://localhost" + path, "Once", {} },
        { "this machine's name", "file://" + juce::SystemStats::getComputerName() + path, "Once", {} },
        { "percent escapes and a space", "file://" + folder.file("a%2541%20b+c.svtnprog").getFullPathName(), "Once", {} },
        { "http", "http://example.com/One.svtnprog", {}, "http://example.com/One.svtnprog" },
        { "https", "https://example.com" + path, {}, "https://example.com" + path },
        // The framework takes "file://" out of the list: what it hands over is named.
        { "another host", "file://elsewhere.invalid" + path, {}, "elsewhere.invalid" + path },
        // A relative path would once have named a file in the working folder, which holds one.
        { "relative path", "One.svtnprog", {}, "One.svtnprog" },
        // The list as the dragging program wrote it (two lines): a comment is no entry.
        { "a comment before the entry", "# file://" + folder.file("Decoy.svtnprog").getFullPathName() + "\r\nfile://" + path, "Once", {} },
        // Escapes of a path that is no URI: named as it was dropped.
        { "an escaped path, no URI", escapedPath, {}, escapedPath },
        // A NUL would cut the name short of ".txt" (to a file that is there); a name that is not
        // UTF-8 (Latin-1) would become another.
        { "an escaped NUL", "file://" + folder.file("control.svtnprog%00.txt").getFullPathName(), {}, folder.file("control.svtnprog").getFullPathName() + "\\x00.txt" },
        { "not UTF-8", "file://" + folder.file("caf%E9.svtnprog").getFullPathName(), {}, folder.file("caf").getFullPathName() + "\\xE9.svtnprog" },
    };
    const auto previousFolder = juce::File::getCurrentWorkingDirectory();
    folder.get().setAsCurrentWorkingDirectory();
    const auto alertText = CQVWResource::getString(ReadErrorKeys[(size_t) FileReadError::OpenFile]);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(juce::String(row.what) + ": " + row.uri);
        library().getProgramData(3) = x52718_data::ProgramData();
        ASSERT_TRUE(drop(row.uri));
        if (row.opened.isNotEmpty())
        {
            EXPECT_EQ(programName(3), row.opened);
            EXPECT_TRUE(seam.alertMessages().empty());
        }
        else
        {
            EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { alertText + "\n\n" + row.refused });
            EXPECT_NE(programName(3), "Once");
        }
    }
    previousFolder.setAsCurrentWorkingDirectory();
}

// A dropped library whose name holds ".." opens the file the system means, ".." taken after the
// links before it (W/link -> W/real/inner), escaped or not, and Save writes that file and no
// other, though look-alike files lie where ".." taken as text would lead. A name whose folder is
// not there opens nothing and is named as dropped.
TEST_F(FileDropUriTest, ALibraryNameWithDotDotOpensTheFileTheSystemMeansAndIsSavedBackToIt)
{
    const auto here = folder.get().getFullPathName();
    struct Row
    {
        juce::String dropped; // in the folder
        juce::String opens;   // in the folder, or empty when refused
        juce::String lookAlike;
    };
    const Row rows[] = {
        { "/W/link/../one.svtnlib", "W/real/one.svtnlib", "W/one.svtnlib" },
        { "/W/real/inner//../two.svtnlib", "W/real/two.svtnlib", "W/real/inner/two.svtnlib" },
        { "/W/link/%2E%2E/three.svtnlib", "W/real/three.svtnlib", "W/three.svtnlib" },
        { "/W/missing/../three.svtnlib", {}, "W/three.svtnlib" },
    };
    ASSERT_TRUE(folder.file("W/real/inner").createDirectory());
    ASSERT_EQ(::symlink("real/inner", folder.file("W/link").getFullPathName().toRawUTF8()), 0);
    // More ".." than folders: as text, "../" and the rest, looked up from this process's working
    // folder (the folder's "cwd").
    const auto aboveTheRoot = "/../.." + here + "/W/real/four.svtnlib";
    ASSERT_TRUE(folder.file("cwd").createDirectory());
    struct ScopedWorkingFolder
    {
        explicit ScopedWorkingFolder(const juce::File& folder) { folder.setAsCurrentWorkingDirectory(); }
        ~ScopedWorkingFolder() { previous.setAsCurrentWorkingDirectory(); }
        const juce::File previous = juce::File::getCurrentWorkingDirectory();
    } workingFolder(folder.file("cwd"));

    // Every file in the folder and the folders in it (not through links), by its name from there.
    const auto contents = [this] {
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& file : folder.get().findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            file.loadFileAsData(files[file.getRelativePathFrom(folder.get())]);
        return files;
    };
    const auto writeLibrary = [this](const juce::String& name, const char* programName) {
        x52718_data::LibraryData written;
        written.initialize();
        written.getProgramData(3).setProgramName(programName);
        ASSERT_TRUE(folder.file(name).getParentDirectory().createDirectory());
        ASSERT_EQ(x52718_file::LibraryFileWriter(&written).write(folder.file(name)), 0);
    };
    const auto alertText = CQVWResource::getString(ReadErrorKeys[(size_t) FileReadError::OpenFile]);
    int number = 0;
    std::vector<Row> table(std::begin(rows), std::end(rows));
    table.push_back({ aboveTheRoot, "W/real/four.svtnlib", here.substring(1) + "/W/real/four.svtnlib" });
    for (const auto& [dropped, opens, lookAlike] : table)
    {
        SCOPED_TRACE(dropped);
        const auto marker = "Row " + std::to_string(++number);
        if (opens.isNotEmpty())
            writeLibrary(opens, marker.c_str());
        if (! folder.file(lookAlike).exists())
            writeLibrary(lookAlike, "Look-alike");
        library().getProgramData(3) = x52718_data::ProgramData();

        ASSERT_TRUE(drop("file://" + (dropped == aboveTheRoot ? dropped : here + dropped)));
        if (opens.isEmpty())
        {
            EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { alertText + "\n\n" + here + dropped });
            EXPECT_NE(programName(3), "Look-alike");
            continue;
        }
        EXPECT_TRUE(seam.alertMessages().empty());
        EXPECT_EQ(programName(3), juce::String(marker));
        ASSERT_EQ(currentFile().getFullPathName(), folder.file(opens).getFullPathName());

        const auto before = contents();
        renameProgram(0, "Saved");
        ASSERT_TRUE(invoke(CommandIds::fileSave));
        auto after = contents();
        EXPECT_NE(after[opens], before.at(opens));
        after[opens] = before.at(opens);
        EXPECT_TRUE(after == before) << "another file changed";
    }
}
