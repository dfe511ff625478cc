#include "tests/support/ShellTestSupport.h"

#include "startup/ApplicationStartupProcess.h"
#include "app/ApplicationUndoManager.h"
#include "startup/CommandLineProcessor.h"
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

namespace
{
using namespace svtn_shell_test;
using x52718_application::CommandLineProcessor;

TEST(CommandLineTokens, SplitsOnBlanksAndQuotesAsTheSystemHandsPathsOver)
{
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        { "/x/a.svtnlib", { "/x/a.svtnlib" } },
        { "\"/Users/a/My Library.svtnlib\"", { "/Users/a/My Library.svtnlib" } },
        { "a  b", { "a", "", "b" } },                       // two blanks: an empty token
        { "/x/My\" Dir\"/f.svtnlib", { "/x/My Dir", "/f.svtnlib" } }, // closing quote ends a token
        { "pre\"fix more\"", { "prefix more" } },           // quoted run continues the token
        { "\"\" x", { "", "", "x" } },                      // an empty quoted token is kept
        { "a ", { "a" } },
        { "", {} },
    };
    for (const auto& [line, expected] : cases)
    {
        const auto tokens = CommandLineProcessor::tokenize(juce::String::fromUTF8(line));
        ASSERT_EQ(tokens.size(), (int) expected.size()) << line;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(tokens[(int) i], juce::String::fromUTF8(expected[i])) << line;
    }
}

class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApplicationState();
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 6 });

        x52718_data::LibraryData library;
        library.initialize();
        library.getProgramData(3).setProgramName("FromLib");
        EXPECT_EQ(x52718_file::LibraryFileWriter(&library).write(folder.file("a.svtnlib")), 0);
        EXPECT_EQ(x52718_file::LibraryFileWriter(&library).write(folder.file("My Library.SVTNLIB")), 0);

        x52718_data::ProgramData program;
        program.setProgramName("FromProg");
        EXPECT_EQ(x52718_file::ProgramFileWriter(&program).write(folder.file("b.svtnprog")), 0);

        auto preset = std::make_unique<x52718_data::PresetData>();
        preset->information.DataID = "CommandLinePreset";
        EXPECT_EQ(x52718_file::PresetFileWriter(preset.get()).write(folder.file("c.svtnpreset")), 0);
    }
    void TearDown() override { resetApplicationState(); }

    static juce::String name(int number) { return programName(number); }
    juce::String path(const char* fileName) const { return folder.file(fileName).getFullPathName(); }

    void process(const juce::String& line) { CommandLineProcessor(&startup).process(line); }

    svtn_test::ScopedTempFolder folder;
    ScriptedSeam seam;
    x52718_application::ApplicationStartupProcess startup;
};

TEST_F(CommandLineTest, OptionsAreSkippedAndTheLibraryOpens)
{
    for (const auto& prefix : { "-NSDocumentRevisionsDebugMode YES ", "-psn_0_1234 ", "" })
    {
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        process(prefix + path("a.svtnlib"));
        EXPECT_EQ(name(3), "FromLib") << prefix;
        EXPECT_TRUE(startup.fileOpened);
    }
    // "-NS" takes the next token with it even when that names a library.
    x52718_data::DataCenter::getInstance()->libraryData.initialize();
    process("-NSOption " + path("a.svtnlib"));
    EXPECT_EQ(name(3), "Init Program");
}

TEST_F(CommandLineTest, AfterTwoDashesANameStartingWithADashIsAFile)
{
    const auto previous = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE(folder.file("a.svtnlib").copyFileTo(folder.file("-a.svtnlib")));
    ASSERT_TRUE(folder.get().setAsCurrentWorkingDirectory());
    process("-a.svtnlib");
    EXPECT_EQ(name(3), "Init Program") << "an option, skipped";
    process("-- -a.svtnlib");
    EXPECT_EQ(name(3), "FromLib");
    previous.setAsCurrentWorkingDirectory();
}

TEST_F(CommandLineTest, TheFirstDocumentIsHandledAndTheRestIgnored)
{
    process(path("a.txt") + " " + path("b.svtnprog") + " " + path("a.svtnlib"));
    EXPECT_EQ(name(6), "FromProg");
    EXPECT_EQ(name(3), "Init Program");
    EXPECT_TRUE(startup.fileOpened);
    EXPECT_EQ(application::ApplicationUndoManager::getInstance()->getUndoDescription(), "LoadProgram");

    // Upper-case extension, quoted path with a blank; the loaded program is dropped ("No").
    seam.dialogAnswers.push_back(2);
    process("\"" + path("My Library.SVTNLIB") + "\"");
    EXPECT_EQ(name(3), "FromLib");
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), folder.file("My Library.SVTNLIB"));
}

TEST_F(CommandLineTest, PresetLibraryIsInstalledWithoutSuppressingTheAutomaticReceive)
{
    process(path("c.svtnpreset"));
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].information.DataID, "CommandLinePreset");
    EXPECT_FALSE(startup.fileOpened);

    // An unreadable one: the import alert.
    folder.file("junk.svtnpreset").replaceWithText("junk");
    process(path("junk.svtnpreset"));
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].message, CQVWResource::getString("ReadErrorFailedToImportPresetData") + "\n\n"
                                           + folder.file("junk.svtnpreset").getFullPathName());
}

TEST_F(CommandLineTest, CancelledDiscardQuestionOpensNothingButStillSuppressesTheReceive)
{
    renameProgram(0, "Edited");

    seam.dialogAnswers.push_back(0);
    process(path("a.svtnlib"));
    EXPECT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(name(3), "Init Program");
    EXPECT_EQ(name(0), "Edited");
    EXPECT_TRUE(startup.fileOpened);
}

TEST_F(CommandLineTest, ReadErrorIsShownAndALineDuringAModalDialogIsIgnored)
{
    folder.file("broken.svtnlib").replaceWithText("junk");
    process(path("broken.svtnlib"));
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].message, CQVWResource::getString("ReadErrorFailedToUncompressZipFile") + "\n\n"
                                           + folder.file("broken.svtnlib").getFullPathName());

    x52718_application::ApplicationStartupProcess fresh;
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    CommandLineProcessor(&fresh).process(path("a.svtnlib"));
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
    EXPECT_EQ(name(3), "Init Program");
    EXPECT_FALSE(fresh.fileOpened);
}
} // namespace
