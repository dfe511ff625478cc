/*
 * Handles Scala import and export for the current tuning slot, choosing dialog titles and writers
 * by whether that slot is an octave slot. The imports pick a file and run ScalaDataImporter, then
 * either broadcast a data change or show the read alert. Export first writes the scale file with
 * the writer for the slot's kind. It then asks for a map file and writes a generated keyboard map
 * whose size and first entry follow that same kind.
 */
#include "menu/ScalaTuningCommands.h"

#include "data/CQVWResource.h"
#include "app/DataChangeBroadcaster.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "app/TuningState.h"
#include "files/FileExtensions.h"
#include "files/OctScalaFileWriter.h"
#include "files/ScalaDataImporter.h"
#include "files/ScaleScalaFileWriter.h"
#include "files/TextScalaFileWriter.h"
#include "menu/KeyboardMapExportText.h"
#include "menu/ModalDialogRunner.h"

namespace x52718_menu
{
namespace
{
juce::String titleFor(const char* octaveKey, const char* scaleKey)
{
    return CQVWResource::getString(isOctaveSlot(currentTuningSlot) ? octaveKey : scaleKey);
}

void reportRead(int code, const juce::File& file)
{
    // Code 0 means success; the broadcast lets the views show the imported data.
    if (code == 0)
        data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    else
        showReadErrorDialog(code, file);
}
} // namespace

void ScalaTuningCommands::importTuning()
{
    const auto chosen = chooseFileToOpenModally(titleFor("FileImportTuneOctTitle", "FileImportTuneScaleTitle"),
                                                "*" + ScalaScaleFileExtension);
    if (chosen != juce::File())
        reportRead(x52718_file::ScalaDataImporter().read(chosen), chosen);
}

void ScalaTuningCommands::importTuningMap()
{
    const auto chosen = chooseFileToOpenModally(titleFor("FileImportTuneMapOctTitle", "FileImportTuneMapScaleTitle"),
                                                "*" + ScalaKeyboardMapFileExtension);
    if (chosen != juce::File())
        reportRead(x52718_file::ScalaDataImporter::importKeyboardMapping(chosen), chosen);
}

void ScalaTuningCommands::exportTuning()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    const auto scaleFile = chooseFileToSave(titleFor("FileExportTuneOctScalaTitle", "FileExportTuneScaleScalaTitle"),
                                            ScalaScaleFileExtension);
    if (scaleFile == juce::File())
        return;

    // The slot kind is read once, after the first chooser, so the scale writer, the map size and
    // the offset all follow one kind.
    const bool octave = isOctaveSlot(currentTuningSlot);
    int code = 0;
    float firstEntryCents = 0.0f;
    if (octave)
    {
        code = x52718_file::OctScalaFileWriter().write(scaleFile);
        firstEntryCents = x52718_file::OctScalaFileWriter::octaveExportOffset;
    }
    else
    {
        code = x52718_file::ScaleScalaFileWriter().write(scaleFile);
        firstEntryCents = x52718_file::ScaleScalaFileWriter::scaleExportOffset;
    }
    if (code != 0)
    {
        showWriteErrorDialog(code, scaleFile);
        return;
    }

    const auto mapFile = chooseFileToSave(titleFor("FileExportTuneOctMapTitle", "FileExportTuneScaleMapTitle"),
                                          ScalaKeyboardMapFileExtension);
    if (mapFile == juce::File())
        return; // the scale file stays

    // The writer replaces an existing file only once the new one is complete, so the old map is
    // not deleted beforehand: a failed write leaves it as it was (and reports code 1 when it
    // cannot be replaced).
    const auto text = KeyboardMapExportText::build(octave ? 12 : 128, firstEntryCents);
    // An octave slot's map has 12 entries and a scale slot's map has 128, both starting from the
    // offset that the scale writer used.
    x52718_file::TextScalaFileWriter writer;
    writer.addDataEntry("ScalaMap", juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()));
    // A failed map write is reported on its own, and the scale file already written is kept.
    code = writer.writeToFile(mapFile);
    if (code != 0)
        showWriteErrorDialog(code, mapFile);
}
} // namespace x52718_menu
