/*
 * Checks the files each writing command produces. Containers must pass unzip and xmllint. A write
 * cut short by a file size limit must leave the existing file byte for byte, report the failure
 * naming the file, and leave nothing else in the folder. The writers table gives each command the
 * tuning slot and file name it uses. The fixture's script queues what that command needs: a save
 * answer, or the current file for Save, plus the preset dialog's OK for Save Preset.
 */
#include "tests/menu/FileCommandFixture.h"
#include "tests/support/ScopedFileSizeLimit.h"

#include "files/FileResultCodes.h"
#include "ui/presets/PresetInformationEditComponent.h"

using menu_test::ScriptedCommandSeam;

using svtn_test::ScopedFileSizeLimit;

namespace
{
int pressOk(juce::Component& content)
{
    // Fills the preset information dialog's data id, presses OK through its own handler and
    // returns the OK code so the save goes on.
    auto& dialog = dynamic_cast<PresetInformationEditComponent&>(content);
    dialog.getDataIdEditor().setText("svtn.written");
    dialog.buttonClicked(&dialog.getOkButton());
    return PresetInformationEditComponent::okResult;
}

// Every command that writes a file: how it is scripted to write `target`.
struct Writer
{
    const char* name;
    CommandIds::Id id;
    juce::uint8 tuningSlot;
    const char* fileName;
    bool setAsCurrentFile; // Save writes the current file without asking
};

// Save Tuning appears twice, with slot 2 for an octave tuning and slot 8 for a scale tuning, so
// both tuning file kinds are written.
const Writer writers[] = {
    { "Save", CommandIds::fileSave, 6, "Library.svtnlib", true },
    { "Save As", CommandIds::fileSaveAs, 6, "Library.svtnlib", false },
    { "Save Program", CommandIds::fileSaveProgram, 6, "Program.svtnprog", false },
    { "Save Tuning, octave", CommandIds::fileSaveTuning, 2, "Octave.svtntuno", false },
    { "Save Tuning, scale", CommandIds::fileSaveTuning, 8, "Scale.svtntuns", false },
    { "Save Preset", CommandIds::fileSavePreset, 6, "Preset.svtnpreset", false },
    { "Export Tuning, scale file", CommandIds::fileExportTuning, 2, "Export.scl", false },
};

class WrittenFilesTest : public menu_test::FileCommandTest
{
protected:
    void script(const Writer& writer, const juce::File& target)
    {
        currentTuningSlot = writer.tuningSlot;
        if (writer.setAsCurrentFile)
            application::LastSavedFileStatus::getInstance()->setLastSavedFile(target);
        else
            seam.saveAnswers.push_back(target);
        if (writer.id == CommandIds::fileSavePreset)
            seam.dialogAnswers.push_back(pressOk);
    }
};
} // namespace

// What the commands write opens in other tools: the containers as zip archives whose XML entries
// are well-formed.
TEST_F(WrittenFilesTest, ContainersOpenInOtherTools)
{
    // Characters that must be escaped in XML, so the well-formedness check below has something to
    // catch.
    library().getProgramData(0).information.comment = "A & B <both>";
    for (const auto& writer : writers)
    {
        // The export writes plain Scala text, not a zip container, so it is skipped here.
        if (writer.id == CommandIds::fileExportTuning)
            continue;
        SCOPED_TRACE(writer.name);
        const auto target = folder.file(writer.fileName);
        script(writer, target);
        ASSERT_TRUE(invoke(writer.id));
        ASSERT_TRUE(target.existsAsFile());
        EXPECT_TRUE(toolAccepts({ "unzip", "-tq", target.getFullPathName() }));
        // Every XML entry (the manifest, the information documents) is well-formed.
        const auto checkXml = "set -e; d=$(mktemp -d); trap 'rm -rf \"$d\"' EXIT; unzip -q \"$0\" -d \"$d\"; "
                              "files=$(find \"$d\" -name '*.xml' -o -name '*_info'); [ -n \"$files\" ]; "
                              "xmllint --noout $files";
        // The script string goes to bash -c and the file arrives as $0. The check fails if no XML
        // or _info entries are found, so an archive without any documents cannot pass.
        EXPECT_TRUE(toolAccepts({ "bash", "-c", checkXml, target.getFullPathName() }));
        ASSERT_TRUE(target.deleteFile());
    }
}

// A write that fails part-way leaves the file that was there byte for byte, and says so, naming
// the file.
TEST_F(WrittenFilesTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    const juce::String oldText = "the file as it was";
    auto writeFails = [&](const Writer& writer, const juce::File& target, rlim_t limit) {
        ASSERT_TRUE(target.replaceWithText(oldText));
        const auto before = bytesOf(target);
        seam.asked.clear();
        script(writer, target);
        {
            // The limit is held only around invoke, so the reads, checks and cleanup afterwards
            // write normally.
            ScopedFileSizeLimit sizeLimit(limit);
            ASSERT_TRUE(sizeLimit.active);
            EXPECT_TRUE(invoke(writer.id));
        }
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { writeAlert(FileWriteError::WriteData, target) });
        // Exactly one child, the old file, with no temporary or partial file left beside it.
        EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
            << "nothing left beside it";
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
        // Answers a command left unused are dropped, so they cannot answer the next writer's
        // choosers.
        seam.saveAnswers.clear();
        seam.dialogAnswers.clear();
        ASSERT_TRUE(target.deleteFile());
    };

    for (const auto& writer : writers)
    {
        SCOPED_TRACE(writer.name);
        writeFails(writer, folder.file(writer.fileName), 64);
    }

    // The keyboard map, written after its scale file: a limit the scale file fits under.
    SCOPED_TRACE("Export Tuning, map file");
    currentTuningSlot = 2;
    // A first export, with an empty answer cancelling the map chooser, only measures the scale
    // file's size.
    seam.saveAnswers = { folder.file("Measure.scl"), {} };
    ASSERT_TRUE(invoke(CommandIds::fileExportTuning));
    const auto scaleSize = (rlim_t) folder.file("Measure.scl").getSize();
    ASSERT_TRUE(folder.file("Measure.scl").deleteFile());

    const auto map = folder.file("Export.kbm");
    ASSERT_TRUE(map.replaceWithText(oldText));
    const auto before = bytesOf(map);
    seam.asked.clear();
    seam.saveAnswers = { folder.file("Export.scl"), map };
    {
        // Sixteen bytes over the scale file's size: the scale file fits, while the map write is
        // expected to fail.
        ScopedFileSizeLimit sizeLimit(scaleSize + 16);
        ASSERT_TRUE(sizeLimit.active);
        EXPECT_TRUE(invoke(CommandIds::fileExportTuning));
    }
    EXPECT_TRUE(folder.file("Export.scl").existsAsFile());
    EXPECT_EQ(bytesOf(map), before);
    EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { writeAlert(FileWriteError::WriteData, map) });
}
