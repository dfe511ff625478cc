#include "files/TuningScalaFileWriter.h"

#include "data/DataCenter.h"
#include "files/FileResultCodes.h"
#include "files/ScalaExportText.h"
#include "files/ScalaTuningTarget.h"
#include "files/TextScalaFileWriter.h"

namespace x52718_file
{
namespace
{
// The library record of the kind that a tuning slot byte stands for: an octave slot (0 to 5)
// for the octave, a scale slot (6 on) for the scale; record 0 for a slot of the other kind. A
// slot beyond the user scales reaches the library's spare scale, with its message.
template <typename Record>
const Record& selectedTuning(juce::uint8 slot)
{
    auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    if constexpr (TuningScalaFileWriter<Record>::isOctave)
        return library.getTuneOctData(x52718_data::octaveSlotOf(slot));
    else
        return library.getTuneScaleData(x52718_data::scaleSlotOf(slot));
}
} // namespace

template <typename Record>
int TuningScalaFileWriter<Record>::write(const juce::File& target)
{
    auto* selection = ScalaTuningTarget::get();
    jassert(selection != nullptr);
    if (selection == nullptr)
        return FileWriteError::WriteData;
    const auto& tuning = selectedTuning<Record>(selection->selectedTuningSlot());

    // An octave's notes are signed and repeat every 1200 cents; a scale's 128 notes span 12800.
    TextScalaFileWriter writer;
    writer.addScalaDataEntry(isOctave ? "ScalaO.ScalaO_bin" : "ScalaS.ScalaS_bin",
                             ScalaExportText::build(tuning.binary.data(), (int) Record::entryCount, isOctave,
                                                    isOctave ? 1200.0f : 12800.0f, exportOffset));
    writer.scalaFileInformation.push_back(
        std::make_unique<TextScalaFileWriter::FileInformation>(isOctave ? "ScalaO" : "ScalaS"));
    return writer.writeScalaToFile(target);
}

template class TuningScalaFileWriter<x52718_data::TuneOctData>;
template class TuningScalaFileWriter<x52718_data::TuneScaleData>;
} // namespace x52718_file
