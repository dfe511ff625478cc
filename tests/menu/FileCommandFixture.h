/*
 * Base fixture for file command tests. Each test starts with a fresh library whose programs have
 * empty information texts, no last saved file, the edited flag cleared and tuning slot 6 current.
 * A ScriptedCommandSeam replaces the dialogs, with its scripted answers and its record of
 * questions cleared. Static helpers perform an undoable rename, read a program's name from its
 * binary, build the expected read and write alert texts, and read the undo history, the edited
 * flag, the current file and a file's bytes. TearDown clears the file state again, so it does not
 * reach the next fixture.
 */
#pragma once

#include "tests/menu/MenuTestSupport.h"
#include "tests/menu/ScriptedCommandSeam.h"
#include "tests/support/TestSupport.h"

#include "data/CQVWResource.h"
#include "app/DataEditStatus.h"
#include "app/ErrorMessageKeys.h"
#include "app/LastSavedFileStatus.h"
#include "app/TuningState.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"

#include <memory>

namespace menu_test
{
// A command test with a fresh library, no current file, nothing edited, and every chooser,
// question and alert answered by script.
class FileCommandTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        auto fresh = std::make_unique<x52718_data::LibraryData>();
        library() = *fresh;
        // Information texts are emptied, so tests can tell texts written by a command from
        // leftovers.
        for (auto& program : library().programData)
            program.information = {};
        resetFileState();
        currentTuningSlot = 6;
        // The seam keeps its script between tests unless cleared, so each test supplies its own
        // answers and checks only its own questions.
        seam.openAnswers.clear();
        seam.saveAnswers.clear();
        seam.dialogAnswers.clear();
        seam.asked.clear();
    }

    void TearDown() override
    {
        resetFileState();
        MenuTest::TearDown();
    }

    static void resetFileState()
    {
        application::LastSavedFileStatus::getInstance()->setLastSavedFile({});
        application::DataEditStatus::getInstance()->setEdited(false);
    }

    static x52718_data::LibraryData& library() { return x52718_data::DataCenter::getInstance()->libraryData; }

    // One undoable edit: program `number` is renamed.
    static void renameProgram(int number, const std::string& name)
    {
        auto* undoManager = application::ApplicationUndoManager::getInstance();
        undoManager->beginNewTransaction("PasteProgramName");
        undoManager->perform(new x52718_action::SetProgramNameAction(number, library().getProgramData(number), name));
    }

    static juce::String programName(int number)
    {
        const auto& binary = library().getProgramData(number).binary;
        // The name is the 12 bytes starting at offset 4 of the binary, with trailing whitespace
        // trimmed; "Saved" padded to 12 characters reads back as "Saved".
        return juce::String(reinterpret_cast<const char*>(binary.data()) + 4, 12).trimEnd();
    }

    // The alerts of a read and of a write: the code's text, and the file below it.
    static juce::String readAlert(int code, const juce::File& file)
    {
        // The code indexes ReadErrorKeys directly, so it must be a valid index. The alert is the
        // looked-up text, a blank line, then the file's full path.
        return CQVWResource::getString(ReadErrorKeys[(size_t) code]) + "\n\n" + file.getFullPathName();
    }
    static juce::String writeAlert(int code, const juce::File& file)
    {
        return CQVWResource::getString(WriteErrorKeys[(size_t) code]) + "\n\n" + file.getFullPathName();
    }

    static int undoSteps() { return application::ApplicationUndoManager::getInstance()->getUndoDescriptions().size(); }
    static juce::String lastUndoStep() { return application::ApplicationUndoManager::getInstance()->getUndoDescription(); }
    static bool edited() { return application::DataEditStatus::getInstance()->isEdited(); }
    static juce::File currentFile() { return application::LastSavedFileStatus::getInstance()->getLastSavedFile(); }

    static juce::MemoryBlock bytesOf(const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        return bytes;
    }

    // Runs an outside tool on a file; true when it exits with 0.
    static bool toolAccepts(const juce::StringArray& command)
    {
        juce::ChildProcess process;
        if (! process.start(command))
            return false;
        const auto output = process.readAllProcessOutput();
        // Waits at most 30000 ms; a timeout or a non-zero exit code gives false.
        return process.waitForProcessToFinish(30000) && process.getExitCode() == 0;
    }

    svtn_test::ScopedTempFolder folder;
    ScriptedCommandSeam seam;
    // Installs the seam for the fixture's lifetime. It is declared after seam, so it is destroyed
    // first and never outlives the seam it points to.
    ui::DialogSeam::ScopedReplacement replacement { seam };
};
} // namespace menu_test
