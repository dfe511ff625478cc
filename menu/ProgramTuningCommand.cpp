/*
 * Runs the program tuning dialog for the first selected program and writes the chosen scale set
 * into that program's binary as one undo step, named like a paste. It returns true whenever a
 * program is selected, whether or not the dialog opened, was cancelled or changed anything.
 */
#include "menu/ProgramTuningCommand.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "app/actions/SetProgramDataAction.h"
#include "app/actions/SetProgramTuningAction.h"
#include "data/DataCenter.h"
#include "menu/ModalDialogRunner.h"
#include "ui/program/ProgramTuningEditComponent.h"
#include "ui/program/ScaleSetChoices.h"

namespace x52718_menu
{
bool ProgramTuningCommand::perform()
{
    const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    if (selected.empty())
        return false;
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return true;
    const int number = (int) selected.front();

    int chosenIndex = -1;
    {
        ProgramTuningEditComponent content;
        if (runModalContent(CQVWResource::getString("ProgramTuningDialogTitle"), content)
            != ProgramTuningEditComponent::okResult)
            return true;
        chosenIndex = content.getChosenIndex();
    }
    // The chosen index is shifted by one to form the choice id; a negative byte means no scale set
    // was chosen.
    const int scaleSet = ui::ScaleSetChoices::byteForId(chosenIndex + 1);
    if (scaleSet < 0)
        return true; // OK with no entry chosen

    // The copy goes through the program's serialised form, as a paste does.
    auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    x52718_data::ProgramData copy;
    copy.deserialize(library.getProgramData(number).serialize());
    copy.binary[x52718_action::SetProgramTuningAction::tuningOffset] = (juce::uint8) scaleSet;
    // The digest is refreshed after the byte changes, so the stored checksum matches the edited
    // binary.
    copy.updateMd5();

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramData");
    undoManager->perform(new x52718_action::SetProgramDataAction(number, copy));
    return true;
}
} // namespace x52718_menu
