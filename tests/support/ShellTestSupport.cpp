/*
 * ScriptedSeam records every dialog and save-chooser request, then answers it with the next
 * scripted value, falling back to 0 or an empty File. The helper functions reach the application's
 * singletons directly to rename and read programs. deleteApplicationObjects tears the singletons
 * down, and resetApplicationState also removes the preferences folder.
 */
#include "tests/support/ShellTestSupport.h"

#include "app/ApplicationUndoManager.h"
#include "app/DebugModeModel.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "app/PreferencesData.h"
#include "ui/dialogs/AlertDialogComponent.h"

namespace svtn_shell_test
{
int ScriptedSeam::runModalDialog(const juce::String& title, juce::Component& content)
{
    juce::String message;
    // Only an AlertDialogComponent supplies a message; any other content is recorded with an empty
    // one.
    if (auto* alert = dynamic_cast<AlertDialogComponent*>(&content))
        message = alert->getMessageEditor().getText();
    // Recorded before answering, so dialogs with no scripted answer still show up in dialogs.
    dialogs.push_back({ title, message });

    if (dialogAnswers.empty())
        return 0;
    const int answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

juce::File ScriptedSeam::chooseFileToSave(const juce::String&, const juce::String& patterns)
{
    saveChooserPatterns.push_back(patterns);
    if (saveChoices.empty())
        return {};
    const auto choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}

void renameProgram(int number, const char* name)
{
    auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(number);
    auto* undo = application::ApplicationUndoManager::getInstance();
    // Each rename gets its own transaction, so one undo reverts just this rename.
    undo->beginNewTransaction("Rename");
    undo->perform(new x52718_action::SetProgramNameAction(number, program, name));
}

juce::String programName(int number)
{
    const auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(number);
    // Reads 12 bytes from offset 4 of the program's binary as text.
    return juce::String((const char*) program.binary.data() + 4, 12).trimEnd();
}

juce::File preferencesFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Preferences")
        .getChildFile(x52718_preferences::PreferencesData::folderName);
}

void deleteApplicationObjects()
{
    juce::DeletedAtShutdown::deleteAll();
    delete x52718_application::DebugModeModel::getInstanceWithoutCreating();
    // Delivers for 1 ms the messages posted by the deletions above.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    // As at start-up: the desktop and the typeface cache are older than the font library, so
    // they are deleted after it.
    juce::Desktop::getInstance();
    juce::Typeface::clearTypefaceCache();
}

void resetApplicationState()
{
    deleteApplicationObjects();
    preferencesFolder().deleteRecursively();
}
} // namespace svtn_shell_test
