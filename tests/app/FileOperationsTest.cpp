/*
 * Tests the application's file operations: opening, saving, discard questions, error alerts,
 * program loading and preset import and reload. The fixture resets the application state before
 * and after each test and starts from a freshly initialized library in DataCenter. Its files go to
 * a temporary folder. ScriptedSeam records each dialog shown (title and message) and each save
 * chooser's pattern, and answers from the queued saveChoices and dialogAnswers. Each error alert
 * is checked as its code's key text from ReadErrorKeys or WriteErrorKeys, followed by a blank line
 * and the file's full path.
 */
#include "tests/support/ShellTestSupport.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "data/CQVWResource.h"
#include "app/DataEditStatus.h"
#include "app/ErrorMessageKeys.h"
#include "app/FileOperations.h"
#include "app/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "app/PresetDataChangeBroadcaster.h"
#include "app/SelectedProgramStatus.h"
#include "data/DataCenter.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileWriter.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileWriter.h"
#include "files/ProgramFileWriter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace svtn_shell_test;

class FileOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApplicationState();
        // Initializing the live library makes every program read "Init Program", which later
        // checks rely on to tell an unchanged program.
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
    }
    void TearDown() override { resetApplicationState(); }

    // A library file whose program 3 is called name.
    juce::File libraryFile(const juce::String& fileName, const char* name)
    {
        // A separate library is built and written, so the live library is not touched by making a
        // file.
        x52718_data::LibraryData library;
        library.initialize();
        library.getProgramData(3).setProgramName(name);
        const auto file = folder.file(fileName);
        EXPECT_EQ(x52718_file::LibraryFileWriter(&library).write(file), 0);
        return file;
    }

    // The code indexes the key table directly, so the tables must stay in the order of the codes;
    // EachNameIndexesTheKeyOfTheSameName checks that order.
    static juce::String readText(int code) { return CQVWResource::getString(ReadErrorKeys[(size_t) code]); }
    static juce::String writeText(int code) { return CQVWResource::getString(WriteErrorKeys[(size_t) code]); }

    svtn_test::ScopedTempFolder folder;
    ScriptedSeam seam;
};

TEST_F(FileOperationsTest, OpeningAFileThatFailsChangesNothingAndOneThatReadsStartsAfresh)
{
    // The rename leaves undo history and the edited flag set, both of which a failed open must
    // keep as they were.
    renameProgram(0, "Edited");
    const auto broken = folder.file("broken.svtnlib");
    broken.replaceWithText("not an archive");
    const auto good = libraryFile("good.svtnlib", "FromFile");

    // A nonzero return is the read's error code; openLibraryFile shows no dialog itself, as the
    // empty dialog list at the end shows.
    EXPECT_NE(openLibraryFile(broken), 0);
    EXPECT_EQ(programName(0), "Edited");
    EXPECT_TRUE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_TRUE(application::ApplicationUndoManager::getInstance()->canUndo());
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), juce::File());

    EXPECT_EQ(openLibraryFile(good), 0);
    EXPECT_EQ(programName(3), "FromFile");
    // Program 0 reads "Init Program" because the good file's library was initialized and only
    // program 3 was renamed.
    EXPECT_EQ(programName(0), "Init Program");
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), good);
    EXPECT_TRUE(seam.dialogs.empty());
}

TEST_F(FileOperationsTest, SaveAsForcesTheExtensionKeepsUndoAndBecomesTheCurrentFile)
{
    // A typed name with another extension has it replaced, and a bare name has it appended; the
    // typed name itself is never created as a file.
    const std::pair<const char*, const char*> cases[] = { { "MyLib.txt", "MyLib.svtnlib" }, { "Plain", "Plain.svtnlib" } };
    for (const auto& [typed, written] : cases)
    {
        // The program name is cut to 12 characters when saved, as the check after reopening shows;
        // for example "MyLib.txt" fits whole.
        renameProgram(1, typed);
        seam.saveChoices.push_back(folder.file(typed));
        EXPECT_TRUE(saveLibraryAs());
        EXPECT_FALSE(folder.file(typed).exists());
        EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), folder.file(written));
        EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
        EXPECT_TRUE(application::ApplicationUndoManager::getInstance()->canUndo());

        // The live library is reset before reopening, so program 1's name can only come from the
        // written file.
        x52718_data::DataCenter::getInstance()->libraryData.initialize();
        ASSERT_EQ(openLibraryFile(folder.file(written)), 0);
        EXPECT_EQ(programName(1), juce::String(typed).substring(0, 12));
    }
    EXPECT_EQ(seam.saveChooserPatterns.front(), "*.svtnlib");
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
}

TEST_F(FileOperationsTest, ForcedExtensionNamingAnotherExistingFileAsksBeforeReplacingIt)
{
    const auto existing = libraryFile("Keep.svtnlib", "Precious");
    juce::MemoryBlock before;
    ASSERT_TRUE(existing.loadFileAsData(before));
    // Reads the file's current bytes on each call, so each comparison sees what is on disk at that
    // moment.
    const auto contents = [&existing] {
        juce::MemoryBlock bytes;
        existing.loadFileAsData(bytes);
        return bytes;
    };

    // Cancel: nothing written, no current file.
    seam.saveChoices.push_back(folder.file("Keep.txt"));
    // The forced name Keep.svtnlib exists, so a question naming it is asked; with no answer queued
    // it ends as a cancel and the file keeps its bytes.
    EXPECT_FALSE(saveLibraryAs());
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_TRUE(seam.dialogs[0].message.contains("Keep.svtnlib"));
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), juce::File());

    // OK: replaced.
    seam.saveChoices.push_back(folder.file("Keep.txt"));
    // Answer 1 is OK: the existing file is overwritten.
    seam.dialogAnswers.push_back(1);
    EXPECT_TRUE(saveLibraryAs());
    EXPECT_NE(contents(), before);

    // Chosen with the extension already: the chooser warned, no second question.
    seam.saveChoices.push_back(existing);
    // The dialog count stays at 2: the question from the cancelled save and the one from the OK
    // save.
    EXPECT_TRUE(saveLibraryAs());
    EXPECT_EQ(seam.dialogs.size(), 2u);
}

TEST_F(FileOperationsTest, SaveWithoutCurrentFileAsksForOneAndACancelledChooserShowsNothing)
{
    // With no current file the chooser is opened; with nothing queued it is cancelled, and no
    // alert follows.
    EXPECT_FALSE(saveLibrary());
    EXPECT_EQ(seam.saveChooserPatterns.size(), 1u);
    EXPECT_TRUE(seam.dialogs.empty());

    // With a current file: written there, no chooser.
    seam.saveChoices.push_back(folder.file("Current.svtnlib"));
    ASSERT_TRUE(saveLibrary());
    renameProgram(2, "Later");
    EXPECT_TRUE(saveLibrary());
    // Only the first successful save used a chooser; the second save went straight to the current
    // file.
    EXPECT_EQ(seam.saveChooserPatterns.size(), 2u);
    x52718_data::DataCenter::getInstance()->libraryData.initialize();
    ASSERT_EQ(openLibraryFile(folder.file("Current.svtnlib")), 0);
    EXPECT_EQ(programName(2), "Later");
}

TEST_F(FileOperationsTest, WriteErrorsAreShownAsAlertsAndLeaveTheCurrentFileAlone)
{
    // A folder that does not exist: the file cannot be created.
    const auto unwritable = folder.file("missing").getChildFile("x.svtnlib");
    seam.saveChoices.push_back(unwritable);
    EXPECT_FALSE(saveLibraryAs());
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].title, CQVWResource::getString("CommonErrorDialogTitle"));
    // The alert shows the write code's text, then a blank line and the full path of the file that
    // could not be opened.
    EXPECT_EQ(seam.dialogs[0].message, writeText(FileWriteError::OpenFile) + "\n\n" + unwritable.getFullPathName());
    EXPECT_FALSE(writeText(FileWriteError::OpenFile).isEmpty());

    // saveLibrary to a current file that has become a folder.
    seam.saveChoices.push_back(folder.file("Lib.svtnlib"));
    ASSERT_TRUE(saveLibraryAs());
    renameProgram(0, "Unsaved");
    // Replacing the current file with a directory makes opening it for writing fail.
    folder.file("Lib.svtnlib").deleteFile();
    folder.file("Lib.svtnlib").createDirectory();
    EXPECT_FALSE(saveLibrary());
    EXPECT_EQ(seam.dialogs.back().message,
              writeText(FileWriteError::OpenFile) + "\n\n" + folder.file("Lib.svtnlib").getFullPathName());
    // The failed save leaves the edited flag set, since the library on disk still lacks the
    // rename.
    EXPECT_TRUE(application::DataEditStatus::getInstance()->isEdited());
}

TEST_F(FileOperationsTest, DiscardQuestionAnswers)
{
    // Unedited: nothing asked.
    EXPECT_EQ(confirmDiscardChanges(), 0);
    EXPECT_TRUE(seam.dialogs.empty());

    renameProgram(0, "Edited");
    struct Case
    {
        int answer;
        const char* saveChoice; // for Yes: the file chosen in the save dialog, or none
        int expected;
    };
    // The result follows the answer. No gives 0 without saving, and Cancel or Escape gives 1. Any
    // other answer gives 2. Yes gives the save's outcome: 1 if the chooser is cancelled, 0 once
    // written.
    const Case cases[] = {
        { 2, nullptr, 0 },          // No
        { 0, nullptr, 1 },          // Cancel, Escape
        { 7, nullptr, 2 },          // anything else
        { 1, nullptr, 1 },          // Yes, save dialog cancelled
        { 1, "Saved.svtnlib", 0 },  // Yes, saved
    };
    for (const auto& c : cases)
    {
        seam.dialogAnswers.push_back(c.answer);
        // Only the saved Yes queues a chooser answer; the other Yes finds the queue empty and its
        // save is cancelled.
        if (c.saveChoice != nullptr)
            seam.saveChoices.push_back(folder.file(c.saveChoice));
        EXPECT_EQ(confirmDiscardChanges(), c.expected) << "answer " << c.answer;
        EXPECT_EQ(seam.dialogs.back().title, CQVWResource::getString("FileDiscardCheckTitle"));
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
    EXPECT_TRUE(folder.file("Saved.svtnlib").existsAsFile());
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());

    // With a modal dialog open: stop without asking.
    renameProgram(0, "Again");
    const auto asked = seam.dialogs.size();
    const auto choosers = seam.saveChooserPatterns.size();
    // With a modal dialog already marked open, the discard question, Save As and the read alert
    // all return without showing a dialog or a chooser.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    EXPECT_EQ(confirmDiscardChanges(), 1);
    EXPECT_FALSE(saveLibraryAs());
    showReadErrorDialog(FileReadError::OpenFile, folder.file("any.svtnlib"));
    EXPECT_EQ(seam.dialogs.size(), asked);
    EXPECT_EQ(seam.saveChooserPatterns.size(), choosers);
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
}

TEST_F(FileOperationsTest, EveryReadAndWriteCodeShowsTheTextOfItsOwnKeyAndNamesTheFile)
{
    // The folder name with a blank checks that the path is shown as it is.
    const auto file = folder.file("with blanks/Name.svtnlib");
    const auto named = "\n\n" + file.getFullPathName();
    // Every code from 0 up to the count is shown, NoError included.
    for (int code = 0; code < FileReadError::count; ++code)
    {
        showReadErrorDialog(code, file);
        EXPECT_EQ(seam.dialogs.back().message, readText(code) + named) << code;
        // Read texts must not be empty; write texts are only compared with their keys here.
        EXPECT_FALSE(readText(code).isEmpty()) << code;
    }
    for (int code = 0; code < FileWriteError::count; ++code)
    {
        showWriteErrorDialog(code, file);
        EXPECT_EQ(seam.dialogs.back().message, writeText(code) + named) << code;
    }
    // Distinct texts, so a shifted table would show.
    EXPECT_NE(readText(FileReadError::FailedToImportPresetData), readText(FileReadError::FailedToImportScalaData));
    EXPECT_NE(readText(FileReadError::InvalidType1), readText(FileReadError::InvalidType2));
}

// The result names are the keys' names: a misnumbered name would show another fault's text.
TEST(FileResultCodes, EachNameIndexesTheKeyOfTheSameName)
{
    using R = FileReadError::Code;
    // Each code is paired with its name; its key must be "ReadError" followed by that name.
    const std::pair<R, const char*> reads[] = {
        { R::NoError, "NoError" }, { R::OpenFile, "OpenFile" }, { R::InvalidType, "InvalidType" },
        { R::InvalidType1, "InvalidType1" }, { R::InvalidType2, "InvalidType2" }, { R::InvalidType3, "InvalidType3" },
        { R::InvalidType4, "InvalidType4" }, { R::InvalidType5, "InvalidType5" }, { R::InvalidType6, "InvalidType6" },
        { R::InvalidType7, "InvalidType7" }, { R::InvalidType8, "InvalidType8" }, { R::ReadData, "ReadData" },
        { R::InvalidProgramNumber, "InvalidProgramNumber" }, { R::DifferentTargetDevice, "DifferentTargetDevice" },
        { R::FailedToUncompressZipFile, "FailedToUncompressZipFile" },
        { R::FailedToParseXmlDocument, "FailedToParseXmlDocument" }, { R::InvalidXmlDocument, "InvalidXmlDocument" },
        { R::FavoriteDataMissing, "FavoriteDataMissing" }, { R::ProgramDataMissing, "ProgramDataMissing" },
        { R::TuneScaleDataMissing, "TuneScaleDataMissing" }, { R::TuneOctDataMissing, "TuneOctDataMissing" },
        { R::ScalaDataMissing, "ScalaDataMissing" }, { R::PresetInformationMissing, "PresetInformationMissing" },
        { R::FailedToReadFavoriteData, "FailedToReadFavoriteData" },
        { R::FailedToReadProgramBinary, "FailedToReadProgramBinary" },
        { R::FailedToReadTuneScaleBinary, "FailedToReadTuneScaleBinary" },
        { R::FailedToReadTuneOctBinary, "FailedToReadTuneOctBinary" },
        { R::FailedToReadProgramInformation, "FailedToReadProgramInformation" },
        { R::FailedToReadTuneScaleInformation, "FailedToReadTuneScaleInformation" },
        { R::FailedToReadTuneOctInformation, "FailedToReadTuneOctInformation" },
        { R::FailedToReadPresetInformation, "FailedToReadPresetInformation" },
        { R::FailedToImportPresetData, "FailedToImportPresetData" },
        { R::FailedToImportScalaData, "FailedToImportScalaData" }, { R::FailedToImportMapData, "FailedToImportMapData" },
    };
    // Equal sizes mean no code lacks a key and no key is left over.
    ASSERT_EQ(std::size(reads), ReadErrorKeys.size());
    for (const auto& [code, name] : reads)
        EXPECT_EQ(juce::String(ReadErrorKeys.at((size_t) code)), juce::String("ReadError") + name);

    using W = FileWriteError::Code;
    const std::pair<W, const char*> writes[] = {
        { W::NoError, "NoError" }, { W::DeleteFile, "DeleteFile" }, { W::OpenFile, "OpenFile" }, { W::WriteData, "WriteData" },
    };
    ASSERT_EQ(std::size(writes), WriteErrorKeys.size());
    for (const auto& [code, name] : writes)
        EXPECT_EQ(juce::String(WriteErrorKeys.at((size_t) code)), juce::String("WriteError") + name);
}

TEST_F(FileOperationsTest, ProgramFileLoadsIntoTheOneSelectedProgramAsOneUndoStep)
{
    x52718_data::ProgramData program;
    program.setProgramName("Loaded");
    const auto file = folder.file("one.svtnprog");
    ASSERT_EQ(x52718_file::ProgramFileWriter(&program).write(file), 0);

    auto* selection = ui::SelectedProgramStatus::getInstance();
    // With no selection, or with more than one program selected, loading does nothing and leaves
    // no undo step.
    for (const auto& selected : { std::vector<unsigned int> {}, std::vector<unsigned int> { 4, 5 } })
    {
        selection->setSelectedPrograms(selected);
        loadProgramFileIntoSelection(file);
        EXPECT_EQ(programName(4), "Init Program");
        EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
    }

    selection->setSelectedPrograms({ 7 });
    loadProgramFileIntoSelection(file);
    EXPECT_EQ(programName(7), "Loaded");
    // The load is one undo step named "LoadProgram"; undoing it restores the initialized program.
    EXPECT_EQ(application::ApplicationUndoManager::getInstance()->getUndoDescription(), "LoadProgram");
    application::ApplicationUndoManager::getInstance()->undo();
    EXPECT_EQ(programName(7), "Init Program");

    // A broken file: alert with its code's text, nothing changed.
    folder.file("bad.svtnprog").replaceWithText("junk");
    loadProgramFileIntoSelection(folder.file("bad.svtnprog"));
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].message,
              readText(FileReadError::FailedToUncompressZipFile) + "\n\n" + folder.file("bad.svtnprog").getFullPathName());
    EXPECT_EQ(programName(7), "Init Program");
}

// Counts preset change notices. The destructor looks the broadcaster up without creating it, so it
// detaches only from a broadcaster that still exists.
struct PresetNotices : data::PresetDataChangeBroadcasterObserver
{
    PresetNotices() { data::PresetDataChangeBroadcaster::getInstance()->addListener(this); }
    ~PresetNotices() override
    {
        if (auto* b = data::PresetDataChangeBroadcaster::getInstanceWithoutCreating())
            b->removeListener(this);
    }
    void presetDataChanged() override { ++count; }
    int count = 0;
};

TEST_F(FileOperationsTest, PresetImportAndReload)
{
    PresetNotices notices;
    auto preset = std::make_unique<x52718_data::PresetData>();
    preset->information.DataID = "First";
    ASSERT_EQ(x52718_file::PresetFileWriter(preset.get()).write(folder.file("first.svtnpreset")), 0);
    // The same preset is written twice with different DataIDs; imports append in order, so
    // "Second" ends up at index 1.
    preset->information.DataID = "Second";
    ASSERT_EQ(x52718_file::PresetFileWriter(preset.get()).write(folder.file("second.svtnpreset")), 0);

    importPresetFile(folder.file("first.svtnpreset"));
    importPresetFile(folder.file("second.svtnpreset"));
    auto& list = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].information.DataID, "Second");
    EXPECT_TRUE(seam.dialogs.empty());

    // Not a preset library: the import alert, the list as it was.
    folder.file("junk.svtnpreset").replaceWithText("junk");
    importPresetFile(folder.file("junk.svtnpreset"));
    ASSERT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(seam.dialogs[0].message,
              readText(FileReadError::FailedToImportPresetData) + "\n\n" + folder.file("junk.svtnpreset").getFullPathName());
    EXPECT_EQ(list.size(), 2u);

    // The second installed copy goes missing: the first stays, the second keeps its place marked
    // unreadable, the code comes back, and the preset views still hear that the list was rebuilt.
    auto* index = x52718_file::PresetFileManager::getInstance()->presetFileInformation.get();
    // Deletes the installed copy of the second library, which the index still lists.
    ASSERT_TRUE(x52718_file::PresetFileManager::getInstalledFile(*index->getChildElement(1)).deleteFile());
    svtn_test::deliverPendingMessages();
    // Pending notices are delivered and the count is reset first, so only the reload's notice is
    // counted.
    notices.count = 0;
    EXPECT_NE(reloadPresets(), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].information.DataID, "First");
    EXPECT_FALSE(list[0].unreadable);
    EXPECT_TRUE(list[1].unreadable);
    EXPECT_EQ(list[1].information.DataID, "Second");
    // The notice arrives through the message loop, so the loop runs until exactly one has been
    // counted.
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return notices.count == 1; }));

    // Importing the first again installs it, and the reload that follows names the installed
    // copy that no longer reads, not the file imported; the next import says it no more.
    const auto missing = x52718_file::PresetFileManager::getInstalledFile(*index->getChildElement(1));
    importPresetFile(folder.file("first.svtnpreset"));
    ASSERT_EQ(seam.dialogs.size(), 2u);
    // The alert names the installed copy that failed to open, not the imported source file.
    EXPECT_EQ(seam.dialogs[1].message, readText(FileReadError::OpenFile) + "\n\n" + missing.getFullPathName());
    importPresetFile(folder.file("first.svtnpreset"));
    EXPECT_EQ(seam.dialogs.size(), 2u);
}

// An installed library found unreadable while another dialog is open is told of once that dialog
// has closed, and once only.
TEST_F(FileOperationsTest, AnUnreadablePresetFoundWhileADialogIsOpenIsToldWhenItCloses)
{
    auto preset = std::make_unique<x52718_data::PresetData>();
    preset->information.DataID = "First";
    ASSERT_EQ(x52718_file::PresetFileWriter(preset.get()).write(folder.file("first.svtnpreset")), 0);
    importPresetFile(folder.file("first.svtnpreset"));
    auto* index = x52718_file::PresetFileManager::getInstance()->presetFileInformation.get();
    const auto installed = x52718_file::PresetFileManager::getInstalledFile(*index->getChildElement(0));
    ASSERT_TRUE(installed.deleteFile());

    // While a modal dialog is marked open, the reload reports the unreadable copy in its nonzero
    // result, but delivering messages shows no alert.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    EXPECT_NE(reloadPresetsTellingUnreadable(), 0);
    ASSERT_TRUE(svtn_test::deliverPendingMessages());
    EXPECT_TRUE(seam.dialogs.empty());
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
    // Once the dialog closes, the held-back alert appears through the message loop.
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! seam.dialogs.empty(); }));
    EXPECT_EQ(seam.dialogs[0].message, readText(FileReadError::OpenFile) + "\n\n" + installed.getFullPathName());
    // A second reload that finds the same copy unreadable adds no alert.
    reloadPresetsTellingUnreadable();
    ASSERT_TRUE(svtn_test::deliverPendingMessages());
    EXPECT_EQ(seam.dialogs.size(), 1u);
}

// Another running instance changes the index between two of this one's changes: what this one
// changes next reads that in, and a current preset program follows its library to its new place,
// or nothing is current once its library left the index.
TEST_F(FileOperationsTest, ACurrentPresetProgramFollowsItsLibraryThroughAnotherInstancesChanges)
{
    // Writes a preset file named after its DataID, so each import can be told apart by its id.
    const auto presetFile = [this](const char* dataId) {
        auto preset = std::make_unique<x52718_data::PresetData>();
        preset->information.DataID = dataId;
        const auto file = folder.file(juce::String(dataId) + ".svtnpreset");
        EXPECT_EQ(x52718_file::PresetFileWriter(preset.get()).write(file), 0);
        return file;
    };
    const auto listed = [] {
        juce::StringArray ids;
        for (const auto& preset : x52718_data::DataCenter::getInstance()->presetLibrary.presetData)
            ids.add(preset.information.DataID);
        return ids;
    };
    for (const char* id : { "A", "B", "C" })
        importPresetFile(presetFile(id));
    auto* current = x52718_data::CurrentProgramData::getInstance();
    current->selectPresetProgram(2, 5);

    // A second manager works on the same preset folder and index, as another running instance
    // would.
    x52718_file::PresetFileManager other;
    // Removing entry 0 (A) changes only the index on disk; this instance's list takes it in at its
    // next import.
    ASSERT_EQ(other.removeEntries({ 0 }), x52718_file::PresetFileManager::Removal::removed);
    importPresetFile(presetFile("D"));
    EXPECT_EQ(listed(), (juce::StringArray { "B", "C", "D" }));
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::presetProgram);
    EXPECT_EQ(current->presetIndex, 1) << "C moved up";
    EXPECT_EQ(current->programIndex, 5);

    // Index entry 1 is now C, the library of the current program, so nothing remains current.
    ASSERT_EQ(other.removeEntries({ 1 }), x52718_file::PresetFileManager::Removal::removed);
    importPresetFile(presetFile("E"));
    EXPECT_EQ(listed(), (juce::StringArray { "B", "D", "E" }));
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::nothing);
    EXPECT_TRUE(seam.dialogs.empty());
}

// An import whose index cannot be written (a folder in its place, which stops root as well) would
// be gone at the next start: it is refused with the import alert, the copy it made is removed
// again, and the list, the index and the preset folder stay as they were. A file that was in the
// folder already, such as the source itself, stays.
TEST_F(FileOperationsTest, APresetImportWhoseIndexCannotBeWrittenIsRefusedAndChangesNothing)
{
    auto* manager = x52718_file::PresetFileManager::getInstance();
    const auto presetFolder = x52718_file::PresetFileManager::getPresetFolder();
    const auto write = [](const char* dataId, const juce::File& file) {
        auto preset = std::make_unique<x52718_data::PresetData>();
        preset->information.DataID = dataId;
        return x52718_file::PresetFileWriter(preset.get()).write(file) == 0;
    };
    ASSERT_TRUE(write("First", folder.file("first.svtnpreset")));
    importPresetFile(folder.file("first.svtnpreset"));
    ASSERT_TRUE(seam.dialogs.empty());

    const auto index = presetFolder.getChildFile(x52718_file::PresetFileManager::indexFileName);
    // A directory with a child in place of the index keeps the index from being written.
    ASSERT_TRUE(index.deleteFile() && index.getChildFile("kept").createDirectory());
    // Records every file and folder under the preset folder, with each file's bytes in base64,
    // sorted, so any added, removed or changed entry shows.
    const auto snapshot = [&] {
        juce::StringArray state;
        for (const auto& f : presetFolder.findChildFiles(juce::File::findFilesAndDirectories, true))
        {
            juce::MemoryBlock bytes;
            f.loadFileAsData(bytes);
            state.add(f.getRelativePathFrom(presetFolder) + (f.isDirectory() ? "/" : " " + bytes.toBase64Encoding()));
        }
        state.sort(false);
        return state;
    };
    const auto ids = [] {
        juce::StringArray texts;
        for (const auto& preset : x52718_data::DataCenter::getInstance()->presetLibrary.presetData)
            texts.add(preset.information.DataID);
        return texts;
    };

    // One source lies outside the preset folder and one is already inside it under another name;
    // the second must still be there after the refusal.
    const juce::File sources[] = { folder.file("second.svtnpreset"), presetFolder.getChildFile("Second.isvtnpreset") };
    for (const auto& source : sources)
    {
        SCOPED_TRACE(source.getFullPathName());
        ASSERT_TRUE(write("Second", source));
        // Clearing the dialogs each round makes the count check only this import's alert.
        seam.dialogs.clear();
        const auto before = snapshot();

        importPresetFile(source);
        ASSERT_EQ(seam.dialogs.size(), 1u);
        EXPECT_EQ(seam.dialogs[0].message, readText(FileReadError::FailedToImportPresetData) + "\n\n" + source.getFullPathName());
        EXPECT_EQ(ids(), juce::StringArray { "First" });
        EXPECT_EQ(manager->presetFileInformation->getNumChildElements(), 1);
        // The snapshot equals the one taken before the import, so the refused import left no copy
        // behind.
        EXPECT_EQ(snapshot(), before);
    }
}
} // namespace
