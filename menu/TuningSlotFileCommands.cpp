#include "menu/TuningSlotFileCommands.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "app/TuningState.h"
#include "app/actions/SetTuneOctDataAction.h"
#include "app/actions/SetTuneScaleDataAction.h"
#include "data/DataCenter.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/TuneOctFileReader.h"
#include "files/TuneOctFileWriter.h"
#include "files/TuneScaleFileReader.h"
#include "files/TuneScaleFileWriter.h"
#include "menu/ModalDialogRunner.h"

namespace x52718_menu
{
namespace
{
juce::String patternsFor(std::initializer_list<juce::String> extensions)
{
    juce::StringArray patterns;
    for (const auto& extension : extensions)
        patterns.add("*" + extension);
    return patterns.joinIntoString(";");
}

template <typename Record, typename Reader, typename Action>
void loadInto(int slot, const char* titleKey, const juce::String& patterns, const char* transactionName)
{
    const auto chosen = chooseFileToOpenModally(CQVWResource::getString(titleKey), patterns);
    if (chosen == juce::File())
        return;

    Record record;
    const int code = Reader(&record).read(chosen);
    if (code != FileReadError::NoError)
    {
        showReadErrorDialog(code, chosen);
        return;
    }
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction(transactionName);
    undoManager->perform(new Action(slot, record));
}
} // namespace

void TuningSlotFileCommands::loadTuning()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    if (isOctaveSlot(currentTuningSlot))
        loadInto<x52718_data::TuneOctData, x52718_file::TuneOctFileReader, x52718_action::SetTuneOctDataAction>(
            currentTuningSlot, "FileLoadTuneOctTitle",
            patternsFor({ TuneOctFileExtension, KltvTuneOctFileExtension, QxTuneOctFileExtension }), "LoadTuneOct");
    else
        loadInto<x52718_data::TuneScaleData, x52718_file::TuneScaleFileReader, x52718_action::SetTuneScaleDataAction>(
            currentTuningSlot - 6, "FileLoadTuneScaleTitle",
            patternsFor({ TuneScaleFileExtension, KltvTuneScaleFileExtension, QxTuneScaleFileExtension }),
            "LoadTuneScale");
}

void TuningSlotFileCommands::saveTuning()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    const bool octave = isOctaveSlot(currentTuningSlot);
    const auto target = chooseFileToSave(CQVWResource::getString(octave ? "FileSaveTuneOctTitle" : "FileSaveTuneScaleTitle"),
                                         octave ? TuneOctFileExtension : TuneScaleFileExtension);
    if (target == juce::File())
        return;
    int code = FileWriteError::NoError;
    if (octave)
        code = x52718_file::TuneOctFileWriter(&library.getTuneOctData(currentTuningSlot)).write(target);
    else
        code = x52718_file::TuneScaleFileWriter(&library.getTuneScaleData(currentTuningSlot - 6)).write(target);
    if (code != FileWriteError::NoError)
        showWriteErrorDialog(code, target);
}
} // namespace x52718_menu
