#include "files/PresetFileReader.h"

#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileReader.h"

#include <algorithm>

namespace x52718_file
{
int PresetFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader reader(file);
    if (const auto result = reader.read(); result != 0)
        return result;

    auto& preset = *static_cast<x52718_data::PresetData*>(record);
    for (auto& program : preset.programData)
        program.resetBinary();
    preset.information = x52718_data::PresetInformation();
    preset.information.Version = 0;
    preset.information.NumOfProg = 200;

    if (reader.presetInformationFiles.empty())
        return vocabulary::presetInformationMissingCode;

    preset.information = reader.presetInformationFiles.front().presetInformation;

    // NumOfProg does not limit how many programs are taken.
    const auto programs = std::min(reader.programFiles.size(), preset.programData.size());
    for (size_t i = 0; i < programs; ++i)
    {
        preset.programData[i] = reader.programFiles[i].programData;
        preset.programData[i].updateMd5();
    }
    return 0;
}
} // namespace x52718_file
