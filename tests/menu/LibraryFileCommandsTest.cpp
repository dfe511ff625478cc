/*
 * Runs the library file commands (New, Open, Tonewright import) through a scripted seam and checks
 * what each leaves behind. Each test queues its answers in seam.dialogAnswers and seam.openAnswers
 * before invoke(); the command's questions then take them in order, and seam.asked records each
 * question for the checks. The library, the current file, the edited flag and the undo history are
 * read back after each command to show what it replaced and what it kept. Files are written into
 * the fixture's temporary folder.
 */
#include "tests/menu/FileCommandFixture.h"

#include "app/FileOperations.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ZipTestSupport.h"

using menu_test::ScriptedCommandSeam;

namespace
{
class LibraryFileCommandsTest : public menu_test::FileCommandTest
{
protected:
    // A library file whose program 3 is "On Disk"; the library in memory is back to its defaults.
    juce::File writeLibraryWithProgram3()
    {
        const auto file = folder.file("Stored.svtnlib");
        library().getProgramData(3).setProgramName("On Disk");
        EXPECT_EQ(writeLibraryFile(file), 0);
        // Resetting the binary and the file state means a later Open that shows "On Disk" can only
        // have read it from the file.
        library().getProgramData(3).resetBinary();
        resetFileState();
        return file;
    }

    // An older-editor file: 200 programs, the first named "Tonewright", and the favourites; or
    // only its first 300 bytes, which end inside the first program.
    juce::File writeTonewrightFile(bool complete)
    {
        juce::MemoryOutputStream out;
        // Each header is 32 bytes, the size it writes into its own third field: an 8-byte tag,
        // that size, the data size, three zero shorts, the count and two zero ints. JUCE writes
        // these little-endian.
        auto header = [&out](const char* tag, juce::uint32 dataSize, juce::uint32 count) {
            out.write(tag, 8);
            out.writeShort(32);
            out.writeInt((int) dataSize);
            for (int k = 0; k < 3; ++k)
                out.writeShort(0);
            out.writeInt((int) count);
            out.writeInt(0);
            out.writeInt(0);
        };
        header("2718AllD", 0, 3);
        // Each of the 200 records is a 32-byte header plus 592 data bytes, so the section declares
        // 200 * 624 = 124800 bytes.
        header("2718PrgS", 200 * (32 + 592), 200);
        for (int k = 0; k < 200; ++k)
        {
            header("2718PrgD", 592, 1);
            x52718_data::ProgramData program;
            if (k == 0)
                program.setProgramName("Tonewright");
            out.write(program.binary.data(), program.binary.size());
            // Zeros after the binary bring the record to the declared 592 bytes; 144 of them when
            // the binary holds 448.
            out.writeRepeatedByte(0, 592 - 448);
        }
        header("2718GlbD", 96, 1);
        for (int i = 0; i < 96; ++i)
            out.writeByte((char) (i >= 64 && i < 72 ? i - 60 : 0));
        header("2718Tail", 0, 0);
        const auto file = folder.file(complete ? "All.svtne_all" : "Broken.svtne_all");
        // Three 32-byte headers come first (96 bytes), so a 300-byte cut ends 204 bytes into the
        // first program's data.
        EXPECT_TRUE(file.replaceWithData(out.getData(), complete ? out.getDataSize() : 300));
        return file;
    }
};
} // namespace

// A library saved by the application with one bit flipped in one entry, as a failing disk or a
// broken copy leaves it: whichever entry it hit, the file is refused as damaged and the library
// stays as it was. The same file unharmed opens.
TEST_F(LibraryFileCommandsTest, OpenRefusesALibraryWithOneBitFlippedAndKeepsTheLibrary)
{
    const auto saved = folder.file("Saved.svtnlib");
    library() = files_test::sampleLibrary();
    ASSERT_EQ(writeLibraryFile(saved), 0);
    const auto savedBytes = bytesOf(saved);
    // Clearing both the library and the file state first means any content a damaged file let
    // through would break sameAsDefaults().
    library() = x52718_data::LibraryData();
    resetFileState();

    // Compares every program, every tune scale and the favourites with a freshly built
    // LibraryData.
    const auto sameAsDefaults = [] {
        x52718_data::LibraryData defaults;
        for (int i = 0; i < x52718_data::LibraryData::programCount; ++i)
            if (! files_test::sameProgram(library().getProgramData(i), defaults.getProgramData(i)))
                return false;
        for (size_t i = 0; i < defaults.tuneScaleData.size(); ++i)
            if (library().tuneScaleData[i].binary != defaults.tuneScaleData[i].binary)
                return false;
        return library().favoriteData.programNumbers == defaults.favoriteData.programNumbers;
    };
    ASSERT_TRUE(sameAsDefaults());

    // The entries cover a program's binary and info, the file information, a scale, an octave
    // tuning and the favourites.
    for (const auto* entry : { "Prog_003.prog_bin", "Prog_003.prog_info", "FileInformation.xml", "TunS_002.TunS_bin",
                               "TunO_005.TunO_info", "FavoriteData.fav_data" })
    {
        SCOPED_TRACE(entry);
        auto damaged = savedBytes;
        ASSERT_TRUE(files_test::flipBitInEntry(damaged, entry));
        const auto file = folder.file("Damaged.svtnlib");
        ASSERT_TRUE(files_test::writeBytes(file, damaged));
        seam.openAnswers.push_back(file);
        EXPECT_TRUE(invoke(CommandIds::fileOpen));
        ASSERT_FALSE(seam.alertMessages().empty());
        // Whichever entry the bit hit, the alert is always the one for a file that cannot be
        // uncompressed.
        EXPECT_EQ(seam.alertMessages().back(), readAlert(FileReadError::FailedToUncompressZipFile, file));
        EXPECT_TRUE(sameAsDefaults());
        EXPECT_EQ(currentFile(), juce::File());
        EXPECT_FALSE(edited());
    }

    // No discard answer is queued here, because the failed opens left the library unedited.
    seam.openAnswers.push_back(saved);
    EXPECT_TRUE(invoke(CommandIds::fileOpen));
    EXPECT_TRUE(files_test::sameProgram(library().getProgramData(3), files_test::sampleLibrary().getProgramData(3)));
    EXPECT_EQ(currentFile(), saved);
}

// New by whether the library is edited and how the discard question is answered.
TEST_F(LibraryFileCommandsTest, NewAsksAboutUnsavedChangesAndStartsAfresh)
{
    enum Answer { notAsked, cancel, no, yesWithFile };
    const struct
    {
        const char* name;
        bool editFirst;
        Answer answer;
        bool reset;
    } cases[] = {
        { "unedited: no question", false, notAsked, true },
        { "edited, Cancel", true, cancel, false },
        { "edited, No", true, no, true },
        { "edited, Yes saves first", true, yesWithFile, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Runs the fixture's setup again, so each case starts from fresh state and not from the
        // previous case's result.
        SetUp();
        seam.asked.clear();
        const auto savedFile = folder.file("Before New.svtnlib");
        if (c.answer == yesWithFile)
        {
            // The Yes answer saves into this file; the check after the command reads it back.
            ASSERT_EQ(writeLibraryFile(savedFile), 0);
        }
        // These two fields are set directly and not through an edit, so only a real reset clears
        // them.
        library().getProgramData(9).information.comment = "a comment";
        library().getTuneScaleData(1).information.programmer = "a programmer";
        if (c.editFirst)
            renameProgram(9, "Edited");
        // Cancel must leave exactly this history, including the rename.
        const int stepsBefore = undoSteps();
        switch (c.answer)
        {
            case cancel: seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::cancelResult)); break;
            case no: seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::noResult)); break;
            case yesWithFile: seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::yesResult)); break;
            case notAsked: break;
        }

        EXPECT_TRUE(isEnabled(CommandIds::fileNew));
        EXPECT_TRUE(invoke(CommandIds::fileNew));

        EXPECT_EQ(seam.asked.size(), c.answer == notAsked ? 0u : 1u);
        if (! seam.asked.empty())
        {
            EXPECT_EQ(seam.asked[0].detail, CQVWResource::getString("FileDiscardCheckMessage"));
            EXPECT_TRUE(seam.asked[0].modalStateSet);
        }
        if (c.reset)
        {
            // The defaults give programs 8 and 9 the same name, so a reset program 9 matches
            // program 8.
            EXPECT_EQ(programName(9), programName(8)) << "default program";
            EXPECT_TRUE(library().getProgramData(9).information.comment.isEmpty());
            EXPECT_TRUE(library().getTuneScaleData(1).information.programmer.isEmpty());
            EXPECT_EQ(undoSteps(), 0);
            EXPECT_FALSE(edited());
            EXPECT_EQ(currentFile(), juce::File());
        }
        else
        {
            EXPECT_EQ(programName(9), "Edited");
            EXPECT_EQ(library().getProgramData(9).information.comment, "a comment");
            EXPECT_EQ(undoSteps(), stepsBefore);
            EXPECT_TRUE(edited());
        }
        if (c.answer == yesWithFile)
        {
            x52718_data::LibraryData saved;
            ASSERT_EQ(x52718_file::LibraryFileReader(&saved).read(savedFile), 0);
            // The name starts 4 bytes into the program binary; the 6 characters are "Edited".
            EXPECT_EQ(juce::String(reinterpret_cast<const char*>(saved.programData[9].binary.data()) + 4, 6), "Edited");
        }
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F(LibraryFileCommandsTest, OpenReadsTheChosenLibraryAndReportsWhatCannotBeRead)
{
    const auto stored = writeLibraryWithProgram3();
    renameProgram(0, "Kept");
    // First No: it lets the cancelled chooser below be reached.
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::noResult)); // drop the edit

    // Cancelled chooser: nothing changes.
    EXPECT_TRUE(invoke(CommandIds::fileOpen));
    // With no open answer queued, the chooser is cancelled. The two questions are the discard
    // question and then the chooser.
    ASSERT_EQ(seam.asked.size(), 2u);
    EXPECT_EQ(seam.asked[1].kind, ScriptedCommandSeam::Asked::open);
    EXPECT_EQ(seam.asked[1].title, CQVWResource::getString("FileOpenLibraryTitle"));
    EXPECT_EQ(seam.asked[1].detail, "*.svtnlib");
    EXPECT_TRUE(seam.asked[1].modalStateSet);
    EXPECT_EQ(programName(0), "Kept");
    // The rename still counts as the single undo step.
    EXPECT_EQ(undoSteps(), 1);

    // A file that is not a library: the read alert, the library as it was.
    const auto notALibrary = folder.file("Text.svtnlib");
    ASSERT_TRUE(notALibrary.replaceWithText("plain text"));
    seam.asked.clear();
    // The edit is still there, so the discard question is asked again and needs its own answer.
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::noResult));
    seam.openAnswers.push_back(notALibrary);
    EXPECT_TRUE(invoke(CommandIds::fileOpen));
    ASSERT_EQ(seam.alertMessages().size(), 2u);
    EXPECT_EQ(seam.alertMessages()[1], readAlert(FileReadError::FailedToUncompressZipFile, notALibrary));
    EXPECT_EQ(programName(0), "Kept");
    EXPECT_EQ(currentFile(), juce::File());

    // The stored library: it becomes the library and the current file, unedited, with no history.
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::noResult));
    seam.openAnswers.push_back(stored);
    EXPECT_TRUE(invoke(CommandIds::fileOpen));
    EXPECT_EQ(programName(3), "On Disk");
    // The stored file kept the default names apart from program 3, so program 0 matches program 1
    // again.
    EXPECT_EQ(programName(0), programName(1));
    EXPECT_EQ(currentFile(), stored);
    EXPECT_FALSE(edited());
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
}

TEST_F(LibraryFileCommandsTest, TonewrightImportAsksFirstAndReplacesTheLibraryOnlyWhenTheWholeFileReads)
{
    const auto good = writeTonewrightFile(true);
    const auto broken = writeTonewrightFile(false);
    // A current file is set so the successful import can be seen to clear it.
    application::LastSavedFileStatus::getInstance()->setLastSavedFile(folder.file("Current.svtnlib"));
    renameProgram(0, "Kept");

    // Edited: the discard question comes first; Cancel ends the command before any chooser.
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::cancelResult));
    seam.openAnswers.push_back(good);
    EXPECT_TRUE(isEnabled(CommandIds::fileImportTonewrightFile));
    EXPECT_TRUE(invoke(CommandIds::fileImportTonewrightFile));
    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(programName(0), "Kept");
    // Cancel stopped the command before the chooser, so the queued file was never taken and must
    // not reach the next command.
    seam.openAnswers.clear();

    // A file that ends part-way: the read alert, nothing replaced.
    seam.asked.clear();
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::noResult));
    seam.openAnswers.push_back(broken);
    EXPECT_TRUE(invoke(CommandIds::fileImportTonewrightFile));
    // Three questions: the discard question, the chooser, and the read alert for the cut-short
    // file.
    ASSERT_EQ(seam.asked.size(), 3u);
    EXPECT_EQ(seam.asked[1].title, CQVWResource::getString("FileImportTwTitle"));
    EXPECT_EQ(seam.asked[1].detail, "*.svtne_all");
    EXPECT_EQ(seam.alertMessages().back(), readAlert(FileReadError::ReadData, broken));
    EXPECT_EQ(programName(0), "Kept");
    EXPECT_EQ(undoSteps(), 1);

    // The whole file, chosen under another extension: read as chosen; no file, no edits, no history.
    const auto renamed = folder.file("All.bin");
    ASSERT_TRUE(good.copyFileTo(renamed));
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::noResult));
    seam.openAnswers.push_back(renamed);
    EXPECT_TRUE(invoke(CommandIds::fileImportTonewrightFile));
    EXPECT_EQ(programName(0), "Tonewright");
    // Comes from byte 64 of the global section, which the writer set to 64 - 60 = 4.
    EXPECT_EQ(library().favoriteData.programNumbers[0], 4);
    EXPECT_EQ(currentFile(), juce::File());
    EXPECT_FALSE(edited());
    EXPECT_EQ(undoSteps(), 0);
}
