/*
 * Exports the selected user scale as a Scala file: it picks the library scale for the slot, builds
 * its text with ScalaExportText and writes it through a TextScalaFileWriter.
 */
#include "files/ScaleScalaFileWriter.h"

#include "data/DataCenter.h"
#include "files/FileResultCodes.h"
#include "files/ScalaExportText.h"
#include "files/ScalaTuningTarget.h"
#include "files/TextScalaFileWriter.h"

namespace x52718_file
{
// Receives the first note's cents from each export.
float ScaleScalaFileWriter::scaleExportOffset = 0.0f;

ScaleScalaFileWriter::ScaleScalaFileWriter() : file::FileWriter(nullptr) {}

int ScaleScalaFileWriter::write(const juce::File& target)
{
    // A slot beyond the user scales reaches the library's spare scale, with its message.
    auto* selection = ScalaTuningTarget::get();
    jassert(selection != nullptr);
    if (selection == nullptr)
        return FileWriteError::WriteData;
    const juce::uint8 slot = selection->selectedTuningSlot();
    // Octave slots 0 to 5 fall back to scale 0; slot 8 gives scale 2, and slot 12 gives the spare
    // scale 6.
    const int scale = slot >= 6 ? slot - 6 : 0;
    const auto& tuning = x52718_data::DataCenter::getInstance()->libraryData.getTuneScaleData(scale);

    TextScalaFileWriter writer;
    writer.addScalaDataEntry("ScalaS.ScalaS_bin",
                             ScalaExportText::build(tuning.binary.data(), 128, false, 12800.0f, scaleExportOffset));
    writer.scalaFileInformation.push_back(std::make_unique<TextScalaFileWriter::FileInformation>("ScalaS"));
    return writer.writeScalaToFile(target);
}
} // namespace x52718_file
