#include "files/PresetFileManager.h"

#include "data/PresetData.h"
#include "data/XmlSupport.h"
#include "files/AtomicFileWriter.h"
#include "files/FileExtensions.h"
#include "files/PresetFileReader.h"

#include <optional>

namespace x52718_file
{
namespace
{
// The file a name stands for, when that file lies directly in the folder. The resolved file is
// checked, not the text: the framework reads a leading "~" as a home folder.
std::optional<juce::File> fileInFolder(const juce::File& folder, const juce::String& name)
{
    if (name.isEmpty() || name.containsAnyOf("/\\"))
        return std::nullopt;
    const auto file = folder.getChildFile(name);
    if (file.getParentDirectory() != folder || file.getFileName() != name)
        return std::nullopt;
    return file;
}

// Copies without deleting anything first: the copy replaces the target in one rename, and a
// source that already is the target is left as it is.
bool copyInto(const juce::File& source, const juce::File& target)
{
    if (source == target || source.getLinkedTarget() == target.getLinkedTarget())
        return true;
    juce::MemoryBlock bytes;
    return source.loadFileAsData(bytes) && file::AtomicFileWriter::write(target, bytes) == 0;
}
} // namespace

PresetFileManager::PresetFileManager()
{
    const auto index = getPresetFolder().getChildFile(indexFileName);
    presetFileInformation = data::xml::parseDocument(index);
    if (presetFileInformation == nullptr)
        presetFileInformation = std::make_unique<juce::XmlElement>(indexRootTag);
    // The index lists entries only; text directly inside its root is not one.
    presetFileInformation->deleteAllTextElements();
}

juce::File PresetFileManager::getPresetFolder()
{
    jassert(locatePreferencesFile != nullptr);
    const auto preferencesFile = locatePreferencesFile != nullptr ? locatePreferencesFile() : juce::File();
    if (preferencesFile == juce::File())
        return {};
    const auto folder = preferencesFile.getParentDirectory().getChildFile(presetFolderName);
    if (! folder.exists())
        folder.createDirectory();
    return folder;
}

juce::String PresetFileManager::fileNameFor(const juce::String& dataId)
{
    // Only characters a file name can hold, and never more than a file system takes.
    juce::String name;
    for (const auto c : juce::File::createLegalFileName(dataId))
        if (c >= 0x20 && c != 0x7F)
            name += c;
    while (name.getNumBytesAsUTF8() > 200)
        name = name.dropLastCharacters(1);
    return name + InstalledPresetFileExtension;
}

juce::File PresetFileManager::getInstalledFile(const juce::XmlElement& entry)
{
    const auto folder = getPresetFolder();
    if (const auto named = fileInFolder(folder, data::xml::childText(entry, fileTag)))
        return *named;
    return folder.getChildFile(fileNameFor(data::xml::childText(entry, dataIdTag)));
}

juce::String PresetFileManager::unusedFileNameFor(const juce::String& dataId) const
{
    // Different DataIDs may clean to one name; each keeps a file of its own.
    const auto base = fileNameFor(dataId);
    auto name = base;
    for (int n = 2;; ++n)
    {
        bool used = false;
        for (const auto* entry : presetFileInformation->getChildIterator())
            used = used || getInstalledFile(*entry).getFileName().equalsIgnoreCase(name);
        if (! used)
            return name;
        name = base.upToLastOccurrenceOf(InstalledPresetFileExtension, false, false) + " (" + juce::String(n) + ")"
             + InstalledPresetFileExtension;
    }
}

bool PresetFileManager::installPresetFile(const juce::File& file)
{
    auto preset = std::make_unique<x52718_data::PresetData>();
    if (PresetFileReader(preset.get()).read(file) != 0)
        return false;
    const auto id = preset->information.DataID;

    for (const auto* entry : presetFileInformation->getChildIterator())
        if (data::xml::childText(*entry, dataIdTag).equalsIgnoreCase(id))
            return copyInto(file, getInstalledFile(*entry));

    const auto name = unusedFileNameFor(id);
    if (! copyInto(file, getPresetFolder().getChildFile(name)))
        return false;

    auto* entry = presetFileInformation->createNewChildElement(entryTag);
    entry->createNewChildElement(dataIdTag)->addTextElement(id);
    entry->createNewChildElement(fileTag)->addTextElement(name);
    saveIndex();
    return true;
}

void PresetFileManager::saveIndex()
{
    juce::MemoryBlock bytes;
    data::xml::writeDocument(*presetFileInformation, bytes);
    file::AtomicFileWriter::write(getPresetFolder().getChildFile(indexFileName), bytes);
}
} // namespace x52718_file
