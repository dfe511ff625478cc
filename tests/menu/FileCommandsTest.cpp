#include "tests/menu/MenuTestSupport.h"

#include "app/DataEditStatus.h"
#include "app/LastSavedFileStatus.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/DialogSeam.h"

namespace
{
// Answers the save chooser with a prepared file and records what it was asked.
struct ScriptedSaveSeam : ui::DialogSeam
{
    juce::File chooseFileToSave(const juce::String&, const juce::String& patterns) override
    {
        ++saveQuestions;
        lastPatterns = patterns;
        return answer;
    }
    int runModalDialog(const juce::String&, juce::Component&) override
    {
        ++dialogs;
        return 0;
    }

    juce::File answer;
    juce::String lastPatterns;
    int saveQuestions = 0;
    int dialogs = 0;
};

void editLibrary()
{
    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(12);
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x52718_action::SetProgramNameAction(12, program, "Saved"));
}

class FileCommandsTest : public menu_test::MenuTest
{
protected:
    void TearDown() override
    {
        midi::deviceSearchRunning = false;
        application::LastSavedFileStatus::getInstance()->setLastSavedFile({});
        application::DataEditStatus::getInstance()->setEdited(false);
        menu_test::MenuTest::TearDown();
    }

    svtn_test::ScopedTempFolder folder;
    ScriptedSaveSeam seam;
    ui::DialogSeam::ScopedReplacement replacement { seam };
};
} // namespace

TEST_F(FileCommandsTest, SaveWritesTheCurrentFileAndSaveAsAsksForOne)
{
    editLibrary();
    ASSERT_TRUE(application::DataEditStatus::getInstance()->isEdited());

    // Save As: the chosen name gets the library extension.
    seam.answer = folder.file("Chosen");
    EXPECT_TRUE(invoke(CommandIds::fileSaveAs));
    const auto written = folder.file("Chosen.svtnlib");
    EXPECT_EQ(seam.saveQuestions, 1);
    EXPECT_TRUE(seam.lastPatterns.contains(".svtnlib"));
    EXPECT_TRUE(written.existsAsFile());
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), written);
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());

    // Save: to the current file, without a question.
    ASSERT_TRUE(written.deleteFile());
    editLibrary();
    EXPECT_TRUE(invoke(CommandIds::fileSave));
    EXPECT_EQ(seam.saveQuestions, 1);
    EXPECT_TRUE(written.existsAsFile());
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
}

TEST_F(FileCommandsTest, ExitIsRefusedWhileADeviceSearchRuns)
{
    // The refused quit is still a command carried out (it was considered), so the framework,
    // which asserts against an enabled command that reports failure, has nothing to say.
    midi::deviceSearchRunning = true;
    EXPECT_TRUE(isEnabled(CommandIds::fileExit)) << "no enabling rule looks at the search";
    EXPECT_TRUE(invoke(CommandIds::fileExit));
    EXPECT_FALSE(juce::MessageManager::getInstance()->hasStopMessageBeenSent()) << "the application was told to quit";
    EXPECT_EQ(juce::KeyPress('q', juce::ModifierKeys::ctrlModifier, 0),
              commandManager().getKeyMappings()->getKeyPressesAssignedToCommand(CommandIds::fileExit)[0]);
}
