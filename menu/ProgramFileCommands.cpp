/*
 * Loads and saves the first selected library program through a program file. Both refuse while a
 * modal dialog is open or nothing is selected. Load chooses a file with the program extension and
 * hands it to loadProgramFile together with the program number. Save chooses a target and writes
 * the library's record of that number with ProgramFileWriter. Failures come back as codes and are
 * shown in the read or write alert.
 */
#include "menu/ProgramFileCommands.h"

#include "data/CQVWResource.h"
#include "app/DataChangeBroadcaster.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "data/DataCenter.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/ProgramFileWriter.h"
#include "menu/ModalDialogRunner.h"

namespace x52718_menu
{
namespace
{
// The first selected program number, or -1 when a dialog is open or nothing is selected.
int programToUse()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return -1;
    const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    return selected.empty() ? -1 : (int) selected.front();
}
} // namespace

void ProgramFileCommands::loadProgram()
{
    const int program = programToUse();
    if (program < 0)
        return;

    const auto chosen = chooseFileToOpenModally(CQVWResource::getString("FileLoadProgramTitle"),
                                                "*" + ProgramFileExtension);
    if (chosen != juce::File())
    {
        const int code = loadProgramFile(chosen, program);
        if (code != FileReadError::NoError)
            showReadErrorDialog(code, chosen);
    }
    // The broadcast goes out after every load attempt, including a cancelled chooser or a failed
    // read, so the views refresh in each case.
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}

void ProgramFileCommands::saveProgram()
{
    const int program = programToUse();
    if (program < 0)
        return;

    const auto target = chooseFileToSave(CQVWResource::getString("FileSaveProgramTitle"), ProgramFileExtension);
    if (target == juce::File())
        return;

    const auto& record = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(program);
    const int code = x52718_file::ProgramFileWriter(&record).write(target);
    if (code != FileWriteError::NoError)
        showWriteErrorDialog(code, target);
}
} // namespace x52718_menu
