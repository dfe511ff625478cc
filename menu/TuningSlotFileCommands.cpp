/*
 * Runs Load Tuning and Save Tuning for the current tuning slot. Each command does nothing while a
 * modal dialog is open; otherwise forCurrentSlotKind passes a kind tag and slot number to loadInto
 * or saveFrom, whose template parameter picks the title, extensions and record type through
 * forKind. Loading asks for a file, reads it into a fresh record and, only when the read succeeds,
 * stores it through the undo manager; saving writes the slot's library record to the chosen file.
 */
#include "menu/TuningSlotFileCommands.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/FileOperations.h"
#include "app/TuningKind.h"
#include "base/ModalDialogState.h"
#include "app/TuningState.h"
#include "app/actions/SetTuneDataAction.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/TuningFileReader.h"
#include "files/TuningFileWriter.h"
#include "menu/ModalDialogRunner.h"

namespace x52718_menu
{
namespace
{
// Turns extensions into a semicolon-separated wildcard filter: extensions ".a" and ".b" give
// "*.a;*.b".
juce::String patternsFor(std::initializer_list<juce::String> extensions)
{
    juce::StringArray patterns;
    for (const auto& extension : extensions)
        patterns.add("*" + extension);
    return patterns.joinIntoString(";");
}

// Reads a file of the kind into user record `slot` as one undoable step.
template <x52718_data::TuneKind kind>
void loadInto(int slot)
{
    using x52718_data::forKind;
    const auto patterns = forKind<kind>(
        patternsFor({ TuneScaleFileExtension, KltvTuneScaleFileExtension, QxTuneScaleFileExtension }),
        patternsFor({ TuneOctFileExtension, KltvTuneOctFileExtension, QxTuneOctFileExtension }));
    const auto title = CQVWResource::getString(forKind<kind>("FileLoadTuneScaleTitle", "FileLoadTuneOctTitle"));
    const auto chosen = chooseFileToOpenModally(title, patterns);
    // An empty File is what comes back when no file was chosen, so nothing is read.
    if (chosen == juce::File())
        return;

    using Record = x52718_data::TuneRecord<kind>;
    // Reading into a local record leaves the slot untouched when the read fails.
    Record record;
    const int code = x52718_file::TuningFileReader<kind>(&record).read(chosen);
    if (code != FileReadError::NoError)
    {
        showReadErrorDialog(code, chosen);
        return;
    }
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    // Opening the transaction first makes the following perform a single undo step, named for the
    // kind.
    undoManager->beginNewTransaction(forKind<kind>("LoadTuneScale", "LoadTuneOct"));
    undoManager->perform(new x52718_action::SetTuneDataAction<Record>(slot, record));
}

// Writes user record `slot` of the kind to a file the user chooses.
template <x52718_data::TuneKind kind>
void saveFrom(int slot)
{
    using x52718_data::forKind;
    const auto title = CQVWResource::getString(forKind<kind>("FileSaveTuneScaleTitle", "FileSaveTuneOctTitle"));
    const auto target = chooseFileToSave(title, forKind<kind>(TuneScaleFileExtension, TuneOctFileExtension));
    if (target == juce::File())
        return;

    using Record = x52718_data::TuneRecord<kind>;
    // Writes from the slot's library record itself rather than a copy, and records nothing with
    // the undo manager.
    const int code = x52718_file::TuningFileWriter<kind>(&TuningKind<Record>::libraryRecord(slot)).write(target);
    if (code != FileWriteError::NoError)
        showWriteErrorDialog(code, target);
}
} // namespace

void TuningSlotFileCommands::loadTuning()
{
    if (! ui::ModalDialogState::getInstance()->isModalDialogOpen())
        forCurrentSlotKind([](auto kind, int slot) { loadInto<decltype(kind)::value>(slot); });
}

void TuningSlotFileCommands::saveTuning()
{
    if (! ui::ModalDialogState::getInstance()->isModalDialogOpen())
        forCurrentSlotKind([](auto kind, int slot) { saveFrom<decltype(kind)::value>(slot); });
}
} // namespace x52718_menu
