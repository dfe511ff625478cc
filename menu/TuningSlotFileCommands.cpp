#include "menu/TuningSlotFileCommands.h"

#include "app/ApplicationUndoManager.h"
#include "app/CQVWResource.h"
#include "app/FileOperations.h"
#include "app/ModalDialogState.h"
#include "app/TuningState.h"
#include "app/TuningKind.h"
#include "app/actions/SetTuneDataAction.h"
#include "data/DataCenter.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/TuningFileReader.h"
#include "files/TuningFileWriter.h"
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

template <x52718_data::TuneKind kind>
void loadInto(int slot, const char* titleKey, const juce::String& patterns, const char* transactionName)
{
    const auto chosen = chooseFileToOpenModally(CQVWResource::getString(titleKey), patterns);
    if (chosen == juce::File())
        return;

    using Record = x52718_data::TuneRecord<kind>;
    Record record;
    const int code = x52718_file::TuningFileReader<kind>(&record).read(chosen);
    if (code != FileReadError::NoError)
    {
        showReadErrorDialog(code, chosen);
        return;
    }
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction(transactionName);
    undoManager->perform(new x52718_action::SetTuneDataAction<Record>(slot, record));
}
} // namespace

void TuningSlotFileCommands::loadTuning()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    forCurrentSlotKind([](auto kindTag, int index) {
        constexpr auto kind = decltype(kindTag)::value;
        using x52718_data::forKind;
        const auto patterns = forKind<kind>(
            patternsFor({ TuneScaleFileExtension, KltvTuneScaleFileExtension, QxTuneScaleFileExtension }),
            patternsFor({ TuneOctFileExtension, KltvTuneOctFileExtension, QxTuneOctFileExtension }));
        loadInto<kind>(index, forKind<kind>("FileLoadTuneScaleTitle", "FileLoadTuneOctTitle"), patterns,
                       forKind<kind>("LoadTuneScale", "LoadTuneOct"));
    });
}

void TuningSlotFileCommands::saveTuning()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    forCurrentSlotKind([](auto kindTag, int index) {
        constexpr auto kind = decltype(kindTag)::value;
        using x52718_data::forKind;
        const auto target = chooseFileToSave(CQVWResource::getString(forKind<kind>("FileSaveTuneScaleTitle", "FileSaveTuneOctTitle")),
                                             forKind<kind>(TuneScaleFileExtension, TuneOctFileExtension));
        if (target == juce::File())
            return;
        using Record = x52718_data::TuneRecord<kind>;
        const int code = x52718_file::TuningFileWriter<kind>(&TuningKind<Record>::libraryRecord(index)).write(target);
        if (code != FileWriteError::NoError)
            showWriteErrorDialog(code, target);
    });
}
} // namespace x52718_menu
