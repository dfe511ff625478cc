#include "tests/support/ShellTestSupport.h"

#include "startup/ApplicationStartupProcess.h"
#include "app/ApplicationUndoManager.h"
#include "app/FileOperations.h"
#include "startup/CommandLineProcessor.h"
#include "startup/CommandLineQueue.h"
#include "data/CQVWResource.h"
#include "app/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "data/DataCenter.h"
#include "files/LibraryFileWriter.h"
#include "files/PresetFileWriter.h"
#include "files/ProgramFileWriter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace
{
using namespace svtn_shell_test;
using x52718_application::CommandLineProcessor;
using x52718_application::StartArguments;

// This process's working folder, for a scope.
struct ScopedWorkingFolder
{
    explicit ScopedWorkingFolder(const juce::File& folder) { folder.setAsCurrentWorkingDirectory(); }
    ~ScopedWorkingFolder() { previous.setAsCurrentWorkingDirectory(); }
    const juce::File previous = juce::File::getCurrentWorkingDirectory();
};

class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApplicationState();
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 6 });

        writeLibrary("a.svtnlib", "FromLib");
        writeLibrary("My Library.SVTNLIB", "FromLib");

        x52718_data::ProgramData program;
        program.setProgramName("FromProg");
        EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(folder.file("b.svtnprog")), 0);

        auto preset = std::make_unique<x52718_data::PresetData>();
        preset->information.DataID = "CommandLinePreset";
        EXPECT_EQ(x52718_file::PresetFileWriter(preset.get()).write(folder.file("c.svtnpreset")), 0);
    }
    void TearDown() override { resetApplicationState(); }

    // A library whose program 3 has the name.
    void writeLibrary(const juce::String& fileName, const char* programName)
    {
        x52718_data::LibraryData library;
        library.initialize();
        library.getProgramData(3).setProgramName(programName);
        EXPECT_EQ(x52718_file::LibraryFileWriter(&library).write(inFolder(fileName)), 0);
    }

    // The file of that name in the folder (a leading "~" is part of the name).
    juce::File inFolder(const juce::String& fileName) const { return juce::File(folder.get().getFullPathName() + "/" + fileName); }

    static juce::String name(int number) { return programName(number); }
    std::string path(const char* fileName) const { return folder.file(fileName).getFullPathName().toStdString(); }

    // The arguments given from a shell in the test's folder.
    void process(std::vector<std::string> arguments)
    {
        CommandLineProcessor(&startup).process({ std::move(arguments), folder.get().getFullPathName().toStdString() });
    }

    // Every file in the folder and the folders in it (not through links) with its contents, by
    // its name from the folder.
    std::map<juce::String, juce::MemoryBlock> contents() const
    {
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& file : folder.get().findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            file.loadFileAsData(files[file.getRelativePathFrom(folder.get())]);
        return files;
    }

    juce::String readAlert(const juce::String& shownName) const
    {
        return CQVWResource::getString("ReadErrorOpenFile") + "\n\n" + shownName;
    }

    svtn_test::ScopedTempFolder folder;
    ScriptedSeam seam;
    x52718_application::ApplicationStartupProcess startup;
};

TEST_F(CommandLineTest, OptionsAreSkippedAndTheLibraryOpens)
{
    const std::vector<std::vector<std::string>> prefixes = { { "-NSDocumentRevisionsDebugMode", "YES" }, { "-psn_0_1234" }, {} };
    for (auto arguments : prefixes)
    {
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        arguments.push_back(path("a.svtnlib"));
        process(arguments);
        EXPECT_EQ(name(3), "FromLib") << arguments.front();
        EXPECT_TRUE(startup.fileOpened);
    }
    // "-NS" takes the next argument with it even when that names a library.
    x52718_data::DataCenter::getInstance()->libraryData.initialize();
    process({ "-NSOption", path("a.svtnlib") });
    EXPECT_EQ(name(3), "Init Program");
}

TEST_F(CommandLineTest, TheFirstDocumentIsHandledAndTheRestIgnored)
{
    process({ path("a.txt"), path("b.svtnprog"), path("a.svtnlib") });
    EXPECT_EQ(name(6), "FromProg");
    EXPECT_EQ(name(3), "Init Program");
    EXPECT_TRUE(startup.fileOpened);
    EXPECT_EQ(application::ApplicationUndoManager::getInstance()->getUndoDescription(), "LoadProgram");

    // Upper-case extension, a name with a blank; the loaded program is dropped ("No").
    seam.dialogAnswers.push_back(2);
    process({ "My Library.SVTNLIB" });
    EXPECT_EQ(name(3), "FromLib");
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), folder.file("My Library.SVTNLIB"));
}

// Each name given relative from its folder, as a shell or a file manager passes it, opens that
// file, and Ctrl+S writes it back there: no file beside it that the name resembles changes. A
// ".." goes up from where the links before it lead (W/link -> W/real/inner), as the system takes
// it; taken as text it would lead to the look-alike.
TEST_F(CommandLineTest, EveryNameOpensItsOwnFileAndIsSavedBackToItself)
{
    const auto here = folder.get().getFullPathName();
    struct Row
    {
        std::vector<std::string> arguments;
        juce::String lookAlike;  // in the folder
        juce::String opens = {}; // in the folder; the name's last component where empty
    };
    const Row rows[] = {
        { { "my \"best\".svtnlib" }, "best.svtnlib" },
        { { "say \"hi\" there.svtnlib" }, "hi there.svtnlib" },
        { { "~backup.svtnlib" }, "backup.svtnlib" },
        { { "--", "-dash.svtnlib" }, "dash.svtnlib" },
        { { "two\nlines.svtnlib" }, "lines.svtnlib" },
        { { "%41.svtnlib" }, "A.svtnlib" },
        { { "take #2.svtnlib" }, "take .svtnlib" },
        { { "./sub/../dot.svtnlib" }, "sub" },
        { { "W/link/../one.svtnlib" }, "W/one.svtnlib", "W/real/one.svtnlib" },
        { { "W/real/inner//../two.svtnlib" }, "W/real/inner/two.svtnlib", "W/real/two.svtnlib" },
        { { "W/link/./../inner/..//three.svtnlib" }, "W/three.svtnlib", "W/real/three.svtnlib" },
        // More ".." than folders: as text, "../" and the rest, looked up from this process's
        // working folder (the folder's "cwd").
        { { "/../.." + here.toStdString() + "/W/real/four.svtnlib" }, here.substring(1) + "/W/real/four.svtnlib", "W/real/four.svtnlib" },
    };
    for (const auto* made : { "sub", "cwd", "W/real/inner" })
        ASSERT_TRUE(folder.file(made).createDirectory());
    ASSERT_EQ(::symlink("real/inner", folder.file("W/link").getFullPathName().toRawUTF8()), 0);
    const ScopedWorkingFolder workingFolder(folder.file("cwd"));
    int row = 0;
    for (const auto& [arguments, lookAlike, opens] : rows)
    {
        const auto fileName = opens.isNotEmpty() ? opens : juce::String::fromUTF8(arguments.back().c_str()).fromLastOccurrenceOf("/", false, false);
        SCOPED_TRACE(fileName);
        const auto marker = "Row " + std::to_string(++row);
        writeLibrary(fileName, marker.c_str());
        if (! inFolder(lookAlike).exists())
        {
            ASSERT_TRUE(inFolder(lookAlike).getParentDirectory().createDirectory());
            writeLibrary(lookAlike, "Look-alike");
        }
        x52718_data::DataCenter::getInstance()->libraryData.initialize();

        process(arguments);
        EXPECT_EQ(name(3), juce::String(marker));
        const auto file = inFolder(fileName);
        ASSERT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), file);

        const auto before = contents();
        renameProgram(0, "Saved");
        ASSERT_TRUE(saveLibrary());
        auto after = contents();
        EXPECT_NE(after[fileName], before.at(fileName));
        after[fileName] = before.at(fileName);
        EXPECT_TRUE(after == before) << "another file changed";
        EXPECT_TRUE(seam.dialogs.empty()) << seam.dialogs.front().message;
    }
}

// Bytes that are not UTF-8 in a name, or in the working folder a relative name is relative to:
// the read alert names what was asked for, escaped, and nothing opens. Such a name with another
// extension is passed over as any other.
TEST_F(CommandLineTest, ANameThatIsNotTextIsRefusedWithTheReadAlertNamingItEscaped)
{
    const auto here = folder.get().getFullPathName().toStdString();
    // The file exists, under a Latin-1 name.
    const auto latin1 = here + "/caf\xe9.svtnlib";
    const int descriptor = ::open(latin1.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    // Gone before the folder's removal lists it: the framework takes listed names as text.
    const std::unique_ptr<const char, int (*)(const char*)> removed(latin1.c_str(), ::unlink);

    struct Row
    {
        StartArguments start;
        juce::String alertNames; // empty: no alert, and the library opens
    };
    const auto shown = folder.get().getFullPathName();
    const std::vector<Row> rows = {
        { { { latin1 }, {} }, shown + "/caf\\xE9.svtnlib" },
        { { { "caf\xe9.svtnlib" }, here }, shown + "/caf\\xE9.svtnlib" },
        { { { "--", "-\x80.SVTNPROG" }, here }, shown + "/-\\x80.SVTNPROG" },
        { { { "a.svtnlib" }, "/tmp/\xe0 " }, "/tmp/\\xE0 /a.svtnlib" },
        { { { "a\xc3.svtnpreset" }, "/\xff" }, "/\\xFF/a\\xC3.svtnpreset" },
        { { { "a.svtnlib" }, {} }, "a.svtnlib" }, // the working folder could not be read
        { { { here + "/\xe9t\xe9.txt", path("a.svtnlib") }, {} }, {} },
    };
    for (const auto& [start, alertNames] : rows)
    {
        SCOPED_TRACE(alertNames);
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        seam.dialogs.clear();
        CommandLineProcessor(&startup).process(start);
        if (alertNames.isEmpty())
        {
            EXPECT_TRUE(seam.dialogs.empty());
            EXPECT_EQ(name(3), "FromLib");
            continue;
        }
        ASSERT_EQ(seam.dialogs.size(), 1u);
        EXPECT_EQ(seam.dialogs[0].message, readAlert(alertNames));
        EXPECT_EQ(name(3), "Init Program");
    }
    EXPECT_TRUE(x52718_data::DataCenter::getInstance()->presetLibrary.presetData.empty());
}

// A name whose folder part leads to no folder, or to one whose name is not UTF-8 text (through a
// link), opens nothing, not even the file that the name taken as text would be: the read alert
// names it as given, or as resolved.
TEST_F(CommandLineTest, ANameWhoseFolderIsNotThereOrNotTextOpensNothing)
{
    const auto here = folder.get().getFullPathName().toStdString();
    const auto latin1 = here + "/l\xe0tin";
    ASSERT_EQ(::mkdir(latin1.c_str(), 0755), 0);
    const std::unique_ptr<const char, int (*)(const char*)> folderRemoved(latin1.c_str(), ::rmdir);
    const auto inLatin1 = latin1 + "/a.svtnlib";
    ASSERT_EQ(::link(path("a.svtnlib").c_str(), inLatin1.c_str()), 0);
    const std::unique_ptr<const char, int (*)(const char*)> fileRemoved(inLatin1.c_str(), ::unlink);
    const auto link = here + "/latin";
    ASSERT_EQ(::symlink("l\xe0tin", link.c_str()), 0);
    // Gone before the folder's removal reads where it leads: the framework takes that as text.
    const std::unique_ptr<const char, int (*)(const char*)> linkRemoved(link.c_str(), ::unlink);

    const auto shown = folder.get().getFullPathName();
    const std::pair<std::string, juce::String> rows[] = {
        { "missing/../a.svtnlib", shown + "/missing/../a.svtnlib" },
        { "a.svtnlib/../a.svtnlib", shown + "/a.svtnlib/../a.svtnlib" },
        { "latin/a.svtnlib", shown + "/l\\xE0tin/a.svtnlib" },
        { "latin/../latin/a.svtnlib", shown + "/l\\xE0tin/a.svtnlib" },
    };
    for (const auto& [argument, alertNames] : rows)
    {
        SCOPED_TRACE(argument);
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        seam.dialogs.clear();
        process({ argument });
        ASSERT_EQ(seam.dialogs.size(), 1u);
        EXPECT_EQ(seam.dialogs[0].message, readAlert(alertNames));
        EXPECT_EQ(name(3), "Init Program");
    }
}

TEST_F(CommandLineTest, PresetLibraryIsInstalledWithoutSuppressingTheAutomaticReceive)
{
    process({ path("c.svtnpreset") });
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].information.DataID, "CommandLinePreset");
    EXPECT_FALSE(startup.fileOpened);

    // An unreadable one: the import alert.
    folder.file("junk.svtnpreset").replaceWithText("junk");
    process({ path("junk.svtnpreset") });
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].message, CQVWResource::getString("ReadErrorFailedToImportPresetData") + "\n\n"
                                           + folder.file("junk.svtnpreset").getFullPathName());
}

TEST_F(CommandLineTest, CancelledDiscardQuestionOpensNothingButStillSuppressesTheReceive)
{
    renameProgram(0, "Edited");

    seam.dialogAnswers.push_back(0);
    process({ path("a.svtnlib") });
    EXPECT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(name(3), "Init Program");
    EXPECT_EQ(name(0), "Edited");
    EXPECT_TRUE(startup.fileOpened);
}

TEST_F(CommandLineTest, ReadErrorIsShown)
{
    folder.file("broken.svtnlib").replaceWithText("junk");
    process({ path("broken.svtnlib") });
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].message, CQVWResource::getString("ReadErrorFailedToUncompressZipFile") + "\n\n"
                                           + folder.file("broken.svtnlib").getFullPathName());
}

// A later start has already been told its files arrived: while a dialog is open they wait, and
// open in their order once it has closed.
TEST_F(CommandLineTest, ArgumentsArrivingDuringAModalDialogOpenOnceItHasClosed)
{
    x52718_application::CommandLineQueue queue(startup);
    auto* modal = ui::ModalDialogState::getInstance();
    modal->setModalDialogOpen(true);
    queue.process({ { path("b.svtnprog") }, {} });
    queue.process({ { path("a.svtnlib") }, {} });
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(queue.waiting(), 2u);
    EXPECT_EQ(name(6), "Init Program");
    EXPECT_FALSE(startup.fileOpened);

    // A dialog that closes and another that opens before the queue's turn: still waiting.
    modal->setModalDialogOpen(false);
    modal->setModalDialogOpen(true);
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(queue.waiting(), 2u);

    modal->setModalDialogOpen(false);
    seam.dialogAnswers.push_back(2); // "No" to dropping the loaded program
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return queue.waiting() == 0; }));
    EXPECT_EQ(name(6), "Init Program") << "the library opened after the program";
    EXPECT_EQ(name(3), "FromLib");
    EXPECT_TRUE(startup.fileOpened);

    // With no dialog open they open at once.
    x52718_data::DataCenter::getInstance()->libraryData.initialize();
    queue.process({ { "c.svtnpreset" }, folder.get().getFullPathName().toStdString() });
    EXPECT_EQ(x52718_data::DataCenter::getInstance()->presetLibrary.presetData.size(), 1u);
}
} // namespace
