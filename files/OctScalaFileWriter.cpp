/*
 * Writes the selected octave tuning as a Scala text entry, built from the octave's binary data and
 * the shared export offset, into the target file through TextScalaFileWriter.
 */
#include "files/OctScalaFileWriter.h"

#include "data/DataCenter.h"
#include "files/FileResultCodes.h"
#include "files/ScalaExportText.h"
#include "files/ScalaTuningTarget.h"
#include "files/TextScalaFileWriter.h"

namespace x52718_file
{
// A single offset shared by every writer instance and passed to each export.
float OctScalaFileWriter::octaveExportOffset = 0.0f;

OctScalaFileWriter::OctScalaFileWriter() : file::FileWriter(nullptr) {}

int OctScalaFileWriter::write(const juce::File& target)
{
    auto* selection = ScalaTuningTarget::get();
    jassert(selection != nullptr);
    // Without a tuning selection, nothing is written and the call returns the write-data error
    // code.
    if (selection == nullptr)
        return FileWriteError::WriteData;
    // Octave 0 while a scale slot is selected.
    const juce::uint8 slot = selection->selectedTuningSlot();
    // Slots 0 to 5 pick their own octave data; any higher slot uses octave 0, so slot 3 gives 3
    // and slot 7 gives 0.
    const auto& octave = x52718_data::DataCenter::getInstance()->libraryData.getTuneOctData(slot < 6 ? slot : 0);

    TextScalaFileWriter writer;
    writer.addScalaDataEntry("ScalaO.ScalaO_bin",
                             ScalaExportText::build(octave.binary.data(), 12, true, 1200.0f, octaveExportOffset));
    writer.scalaFileInformation.push_back(std::make_unique<TextScalaFileWriter::FileInformation>("ScalaO"));
    // The caller receives the Scala writer's own result code.
    return writer.writeScalaToFile(target);
}
} // namespace x52718_file
