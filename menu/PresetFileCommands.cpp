/*
 * Runs the two preset-library menu commands, and each does nothing while a modal dialog is already
 * open. Import asks for one file with the preset extension and passes it to the global importer.
 * Save asks for the target file first, then shows the information dialog, then fills a fresh
 * preset from the library and writes it. A write failure is reported by its code.
 */
#include "menu/PresetFileCommands.h"

#include "data/CQVWResource.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "data/DataCenter.h"
#include "data/PresetData.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileWriter.h"
#include "menu/ModalDialogRunner.h"
#include "ui/presets/PresetInformationEditComponent.h"

#include <memory>

namespace x52718_menu
{
void PresetFileCommands::importPresetFile()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    // The file is installed as chosen; the installer itself refuses what it cannot read.
    const auto chosen = chooseFileToOpenModally(CQVWResource::getString("FileImportPresetTitle"),
                                                "*" + PresetFileExtension);
    // An empty File means the chooser was cancelled.
    if (chosen != juce::File())
        ::importPresetFile(chosen);
}

void PresetFileCommands::savePreset()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    const auto target = chooseFileToSave(CQVWResource::getString("FileSavePresetTitle"), PresetFileExtension);
    if (target == juce::File())
        return;

    auto preset = std::make_unique<x52718_data::PresetData>();
    {
        PresetInformationEditComponent content;
        runModalContent(CQVWResource::getString("PresetInformationEditTitle"), content);
        // Escape and the close button end the dialog with the same code as OK; only OK applies.
        if (! content.wasConfirmed())
            return;
        preset->information = content.getInformation();
    }

    const auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    // The library's programs are taken by index, from the first, as many as the preset holds.
    for (size_t index = 0; index < preset->programData.size(); ++index)
    {
        auto& program = preset->programData[index];
        program = library.programData[index];
        // Programmer and comment are blanked only in the preset's copy of each program; the
        // library itself is left as it was.
        program.information.programmer = {};
        program.information.comment = {};
    }

    const int code = x52718_file::PresetFileWriter(preset.get()).write(target);
    if (code != FileWriteError::NoError)
        showWriteErrorDialog(code, target);
}
} // namespace x52718_menu
