/*
 * Drives the File menu commands for single programs and tunings through the file-command fixture,
 * whose scripted seam hands back the file for each save or open chooser and the answer to each
 * dialog, and records every request with its title, detail and modal state. Save Program forces
 * the program extension and asks before replacing a file, while Load Program and Load Tuning each
 * add one named undo step that undo reverses. A file that is not in the expected format raises the
 * read alert, changes nothing and releases the modal state. The tuning slot picks between an
 * octave table and a scale table, and the template dialog's content is held by the command target
 * only while the dialog is up.
 */
#include "tests/menu/FileCommandFixture.h"

#include "files/FileResultCodes.h"
#include "files/ProgramFileReader.h"
#include "files/ProgramFileWriter.h"
#include "files/TuneOctFileReader.h"
#include "files/TuneOctFileWriter.h"
#include "files/TuneScaleFileReader.h"
#include "files/TuneScaleFileWriter.h"
#include "tuning/TuningTemplateComponent.h"

using menu_test::ScriptedCommandSeam;

namespace
{
class ProgramAndTuningFileCommandsTest : public menu_test::FileCommandTest
{
};

// Writes the first 3-byte entry: the note in 7 bits, then the fraction as high and low 7-bit
// bytes. For example, 5000 = 39 * 128 + 8 gives the bytes 39 and 8.
void setFirstEntry(juce::uint8* entry, int note, int fraction)
{
    entry[0] = static_cast<juce::uint8>(note & 0x7F);
    entry[1] = static_cast<juce::uint8>((fraction >> 7) & 0x7F);
    entry[2] = static_cast<juce::uint8>(fraction & 0x7F);
}
} // namespace

TEST_F(ProgramAndTuningFileCommandsTest, SaveProgramForcesItsExtensionAndLoadProgramIsOneUndoStep)
{
    library().getProgramData(4).setProgramName("Saved Four");
    library().getProgramData(4).information.comment = "with a comment";
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 4 });

    // Saved under a name typed with a text file's extension: the program extension replaces it.
    seam.saveAnswers.push_back(folder.file("Four.txt"));
    EXPECT_TRUE(isEnabled(CommandIds::fileSaveProgram));
    EXPECT_TRUE(invoke(CommandIds::fileSaveProgram));
    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("FileSaveProgramTitle"));
    EXPECT_EQ(seam.asked[0].detail, "*.svtnprog");
    EXPECT_TRUE(seam.asked[0].modalStateSet);
    // Typing "Four.txt" yields "Four.svtnprog", and no .txt file is created.
    const auto written = folder.file("Four.svtnprog");
    ASSERT_TRUE(written.existsAsFile());
    EXPECT_FALSE(folder.file("Four.txt").exists());
    x52718_data::ProgramData back;
    // A read result of 0 means success; both the binary and the comment survive the round trip.
    ASSERT_EQ(x52718_file::ProgramFileReader(&back).read(written), 0);
    EXPECT_EQ(back.binary, library().getProgramData(4).binary);
    EXPECT_EQ(back.information.comment, "with a comment");
    EXPECT_EQ(undoSteps(), 0) << "saving is no edit";

    // Loaded into program 9: one step "LoadProgram" that undo takes back.
    const auto before = library().getProgramData(9);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 9 });
    seam.openAnswers.push_back(written);
    EXPECT_TRUE(invoke(CommandIds::fileLoadProgram));
    EXPECT_EQ(seam.asked.back().title, CQVWResource::getString("FileLoadProgramTitle"));
    EXPECT_EQ(seam.asked.back().detail, "*.svtnprog");
    EXPECT_EQ(programName(9), "Saved Four");
    EXPECT_EQ(lastUndoStep(), "LoadProgram");
    EXPECT_TRUE(edited());
    ASSERT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(library().getProgramData(9).binary, before.binary);

    // A file that is no program: the read alert, nothing changes.
    const auto notAProgram = folder.file("Text.svtnprog");
    ASSERT_TRUE(notAProgram.replaceWithText("text"));
    seam.openAnswers.push_back(notAProgram);
    EXPECT_TRUE(invoke(CommandIds::fileLoadProgram));
    // A plain-text file fails at decompression, so the alert names FailedToUncompressZipFile
    // together with the file.
    EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { readAlert(FileReadError::FailedToUncompressZipFile, notAProgram) });
    EXPECT_EQ(library().getProgramData(9).binary, before.binary);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());

    // A typed name whose forced extension names an existing file: asked first; Cancel keeps it.
    const auto oldBytes = bytesOf(written);
    library().getProgramData(4).setProgramName("Changed");
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 4 });
    seam.saveAnswers.push_back(folder.file("Four.txt"));
    seam.dialogAnswers.push_back(ScriptedCommandSeam::answer(AlertDialogComponent::cancelResult));
    EXPECT_TRUE(invoke(CommandIds::fileSaveProgram));
    // The replace prompt's detail is the check message, a newline, then the forced file name
    // rather than the typed one.
    EXPECT_EQ(seam.asked.back().detail, CQVWResource::getString("FileReplaceCheckMessage") + "\nFour.svtnprog");
    EXPECT_EQ(bytesOf(written), oldBytes);

    // Neither is offered with two programs selected.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 9, 4 });
    EXPECT_FALSE(isEnabled(CommandIds::fileLoadProgram));
    EXPECT_FALSE(isEnabled(CommandIds::fileSaveProgram));
}

// Load Tuning and Save Tuning by tuning slot: the chooser offered, the record written, the record
// loaded and the undo step.
TEST_F(ProgramAndTuningFileCommandsTest, TuningFilesFollowTheTuningSlot)
{
    // The cases pair slots 3 and 0 with octave tables 3 and 0, and slots 7 and 11 with scale
    // tables 1 and 5.
    const struct
    {
        juce::uint8 slot;
        bool octave;
        int index;
        const char* loadTitle;
        const char* loadPatterns;
        const char* saveTitle;
        const char* savePatterns;
        const char* step;
    } cases[] = {
        { 3, true, 3, "FileLoadTuneOctTitle", "*.svtntuno;*.kltvtuno;*.svtnqxtuno", "FileSaveTuneOctTitle",
          "*.svtntuno", "LoadTuneOct" },
        { 0, true, 0, "FileLoadTuneOctTitle", "*.svtntuno;*.kltvtuno;*.svtnqxtuno", "FileSaveTuneOctTitle",
          "*.svtntuno", "LoadTuneOct" },
        { 7, false, 1, "FileLoadTuneScaleTitle", "*.svtntuns;*.kltvtuns;*.svtnqxtuns", "FileSaveTuneScaleTitle",
          "*.svtntuns", "LoadTuneScale" },
        { 11, false, 5, "FileLoadTuneScaleTitle", "*.svtntuns;*.kltvtuns;*.svtnqxtuns", "FileSaveTuneScaleTitle",
          "*.svtntuns", "LoadTuneScale" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.slot);
        // Setup runs again so each case starts with fresh fixture state and an empty undo history;
        // the record of requests is cleared as well.
        SetUp();
        seam.asked.clear();
        currentTuningSlot = c.slot;
        auto* entries = c.octave ? library().getTuneOctData(c.index).binary.data()
                                 : library().getTuneScaleData(c.index).binary.data();
        // Note 1 for octave tables and 3 for scale tables differ from the 0 left by a reset, so a
        // successful load is visible in entries[0].
        setFirstEntry(entries, c.octave ? 1 : 3, 5000);
        // The entry was written straight into the binary, so its MD5 is refreshed by hand.
        c.octave ? library().getTuneOctData(c.index).updateMd5() : library().getTuneScaleData(c.index).updateMd5();

        // Save, under a name without extension.
        const auto target = folder.file("Slot" + juce::String(c.slot));
        seam.saveAnswers.push_back(target);
        EXPECT_TRUE(isEnabled(CommandIds::fileSaveTuning));
        EXPECT_TRUE(invoke(CommandIds::fileSaveTuning));
        ASSERT_EQ(seam.asked.size(), 1u);
        EXPECT_EQ(seam.asked[0].title, CQVWResource::getString(c.saveTitle));
        EXPECT_EQ(seam.asked[0].detail, c.savePatterns);
        // The save patterns without the leading '*' give the forced extension, so "Slot3" is
        // written as "Slot3.svtntuno".
        const auto written = target.withFileExtension(juce::String(c.savePatterns).substring(1));
        ASSERT_TRUE(written.existsAsFile());
        if (c.octave)
        {
            x52718_data::TuneOctData back;
            ASSERT_EQ(x52718_file::TuneOctFileReader(&back).read(written), 0);
            EXPECT_EQ(back.binary, library().getTuneOctData(c.index).binary);
        }
        else
        {
            x52718_data::TuneScaleData back;
            ASSERT_EQ(x52718_file::TuneScaleFileReader(&back).read(written), 0);
            EXPECT_EQ(back.binary, library().getTuneScaleData(c.index).binary);
        }

        // Back to equal temperament, then load the saved file: one step that undo takes back.
        c.octave ? library().getTuneOctData(c.index).resetBinary() : library().getTuneScaleData(c.index).resetBinary();
        seam.openAnswers.push_back(written);
        EXPECT_TRUE(isEnabled(CommandIds::fileLoadTuning));
        EXPECT_TRUE(invoke(CommandIds::fileLoadTuning));
        EXPECT_EQ(seam.asked.back().title, CQVWResource::getString(c.loadTitle));
        EXPECT_EQ(seam.asked.back().detail, c.loadPatterns);
        EXPECT_TRUE(seam.asked.back().modalStateSet);
        EXPECT_EQ(entries[0], c.octave ? 1 : 3);
        // Exactly one step is added, and undo takes the count back to 0, as the check after the
        // bad file confirms.
        EXPECT_EQ(undoSteps(), 1);
        EXPECT_EQ(lastUndoStep(), c.step);
        ASSERT_TRUE(invoke(CommandIds::editUndo));
        EXPECT_EQ(entries[0], 0);
        EXPECT_EQ(entries[1], 0);

        // A file that is no tuning: the read alert, nothing loads.
        const auto text = folder.file("Text.svtntuno");
        ASSERT_TRUE(text.replaceWithText("text"));
        seam.openAnswers.push_back(text);
        EXPECT_TRUE(invoke(CommandIds::fileLoadTuning));
        EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { readAlert(FileReadError::FailedToUncompressZipFile, text) });
        EXPECT_EQ(entries[0], 0);
        EXPECT_EQ(undoSteps(), 0) << "no new step";
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F(ProgramAndTuningFileCommandsTest, TuningTemplateDialogHoldsItsContentOnlyWhileItIsUp)
{
    auto& commands = x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
    bool heldWhileUp = false;
    bool commandsLookAndFeel = false;
    // The answer runs while the dialog is up and records whether the command target holds this
    // very content, whether it is a tuning template component, and whether it uses the target's
    // look and feel.
    seam.dialogAnswers.push_back([&](juce::Component& content) {
        heldWhileUp = commands.tuningTemplateContent.get() == &content
                      && dynamic_cast<TuningTemplateComponent*>(&content) != nullptr;
        commandsLookAndFeel = &content.getLookAndFeel() == &commands.lookAndFeel;
        return 1;
    });

    EXPECT_TRUE(isEnabled(CommandIds::fileTuningTemplate));
    EXPECT_TRUE(invoke(CommandIds::fileTuningTemplate));
    ASSERT_EQ(seam.asked.size(), 1u);
    EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("TuningTemplateDialogTitle"));
    EXPECT_TRUE(seam.asked[0].modalStateSet);
    EXPECT_TRUE(heldWhileUp);
    EXPECT_TRUE(commandsLookAndFeel);
    // Once the dialog is down, the held content is released and the modal state is cleared; answer
    // 1 chooses no template, as the undo count shows.
    EXPECT_EQ(commands.tuningTemplateContent, nullptr);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    EXPECT_EQ(undoSteps(), 0) << "no template chosen";

    // While another modal dialog is open the command is disabled, and performing it directly asks
    // nothing.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    EXPECT_FALSE(isEnabled(CommandIds::fileTuningTemplate));
    seam.asked.clear();
    commands.perform(juce::ApplicationCommandTarget::InvocationInfo(CommandIds::fileTuningTemplate));
    EXPECT_TRUE(seam.asked.empty());
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
}
