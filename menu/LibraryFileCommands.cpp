#include "menu/LibraryFileCommands.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataEditStatus.h"
#include "app/FileOperations.h"
#include "app/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "data/DataCenter.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/TonewrightLibraryDataImporter.h"
#include "menu/ModalDialogRunner.h"

#include <memory>

namespace x52718_menu
{
namespace
{
bool modalDialogOpen()
{
    return ui::ModalDialogState::getInstance()->isModalDialogOpen();
}

// After the library was replaced outside the undo history: the views, the current program, the
// title's file name and edited mark, and a history that no longer applies.
void startAfreshWithoutFile()
{
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    auto* current = x52718_data::CurrentProgramData::getInstance();
    if (current->source == x52718_data::CurrentProgramData::libraryProgram)
        current->triggerAsyncUpdate();
    application::LastSavedFileStatus::getInstance()->setLastSavedFile({});
    auto* editStatus = application::DataEditStatus::getInstance();
    if (editStatus->isEdited())
        editStatus->setEdited(false);
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
}
} // namespace

void LibraryFileCommands::newLibrary()
{
    if (confirmDiscardChanges() != 0)
        return;

    auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    library.initialize();
    // A new library carries none of the old one's texts either.
    for (auto& program : library.programData)
        program.information = {};
    for (auto& scale : library.tuneScaleData)
        scale.information = {};
    for (auto& octave : library.tuneOctData)
        octave.information = {};
    startAfreshWithoutFile();
}

void LibraryFileCommands::open()
{
    if (confirmDiscardChanges() == 0 && ! modalDialogOpen())
    {
        const auto chosen = chooseFileToOpenModally(CQVWResource::getString("FileOpenLibraryTitle"),
                                                    "*" + LibraryFileExtension);
        if (chosen != juce::File())
        {
            const int code = openLibraryFile(chosen);
            if (code != FileReadError::NoError)
                showReadErrorDialog(code, chosen);
        }
    }
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}

void LibraryFileCommands::importTonewrightFile()
{
    // The import replaces the library outside the undo history, so it asks like Open does.
    if (modalDialogOpen() || confirmDiscardChanges() != 0)
        return;

    // The file is read as chosen: a name the chooser let through is the user's choice.
    const auto chosen = chooseFileToOpenModally(CQVWResource::getString("FileImportTwTitle"),
                                                "*" + AllDataFileExtension);
    if (chosen == juce::File())
        return;

    auto imported = std::make_unique<x52718_data::LibraryData>();
    const int code = x52718_file::TonewrightLibraryDataImporter(imported.get()).read(chosen);
    if (code != FileReadError::NoError)
    {
        showReadErrorDialog(code, chosen);
        return;
    }
    x52718_data::DataCenter::getInstance()->libraryData = *imported;
    startAfreshWithoutFile();
}
} // namespace x52718_menu
