/*
 * Writes a PresetData record as a preset library. Its information becomes one XML document with a
 * text child per field. That document is added as the container's preset information entry, every
 * program slot follows it, and the container is written to the file.
 */
#include "files/PresetFileWriter.h"

#include "data/ContainerVocabulary.h"
#include "files/LibraryContainerVocabulary.h"
#include "files/ZipLibraryFileWriter.h"

namespace x52718_file
{
int PresetFileWriter::write(const juce::File& file)
{
    namespace words = x52718_data::vocabulary;
    const auto& preset = *static_cast<const x52718_data::PresetData*>(record);
    const auto& info = preset.information;

    juce::XmlElement document(words::presetRoot);
    const auto add = [&document](const char* name, const juce::String& text) {
        document.createNewChildElement(name)->addTextElement(text);
    };
    add(words::presetDataIdElement, info.DataID);
    add(words::presetNameElement, info.Name);
    add(words::presetAuthorElement, info.Author);
    // Version and NumOfProg are numbers, written as their decimal text.
    add(words::presetVersionElement, juce::String(info.Version));
    add(words::presetNumOfProgElement, juce::String(info.NumOfProg));
    add(words::presetDateElement, info.Date);
    add(words::presetPrefixElement, info.Prefix);
    add(words::presetCopyrightElement, info.Copyright);

    ZipLibraryFileWriter writer;
    writer.addDocumentEntry(vocabulary::presetInformationEntry, document);
    // The entry's name is also listed among the writer's information files, separately from adding
    // its document.
    writer.presetInformationFiles.emplace_back(vocabulary::presetInformationEntry);

    // All 200 programs, whatever NumOfProg says.
    for (const auto& program : preset.programData)
        writer.addProgramData(program);

    // The container writer's result code is returned unchanged.
    return writer.writeToFile(file);
}
} // namespace x52718_file
