#include "files/PresetFileManager.h"

#include "data/PresetData.h"
#include "data/XmlSupport.h"
#include "files/AtomicFileWriter.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFileReader.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace x52718_file
{
namespace
{
// The one rule for every name that reaches the file system, whichever element it came from:
// the file it stands for lies directly in the folder. The text is checked (no separator, not "."
// or "..", no leading "~", which the framework reads as a home folder) and so is the resolved
// file.
std::optional<juce::File> fileInFolder(const juce::File& folder, const juce::String& name)
{
    if (name.isEmpty() || name.containsAnyOf("/\\") || name == "." || name == ".." || name.startsWithChar('~'))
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
    if (target == juce::File())
        return false;
    if (source == target || source.getLinkedTarget() == target.getLinkedTarget())
        return true;
    juce::MemoryBlock bytes;
    return platform::readRegularFile(source, (size_t) MemoryBasedZipUncompressor::maxArchiveSize, bytes)
               == platform::FileRead::read
        && file::AtomicFileWriter::write(target, bytes) == FileWriteError::NoError;
}

// The root's child elements in order, taken out of it in time linear in their number.
std::vector<std::unique_ptr<juce::XmlElement>> takeChildren(juce::XmlElement& root)
{
    std::vector<std::unique_ptr<juce::XmlElement>> children;
    while (auto* child = root.getFirstChildElement())
    {
        root.removeChildElement(child, false);
        children.emplace_back(child);
    }
    return children;
}

// Puts elements back at the front of the root, keeping their order.
void prependInOrder(juce::XmlElement& root, std::vector<std::unique_ptr<juce::XmlElement>>::iterator begin,
                    std::vector<std::unique_ptr<juce::XmlElement>>::iterator end)
{
    while (end != begin)
        root.prependChildElement((--end)->release());
}
} // namespace

PresetFileManager::PresetFileManager()
{
    // Without a folder (its name is not UTF-8) nothing is read, nor written by saveIndex.
    if (const auto folder = getPresetFolder(); folder != juce::File())
        presetFileInformation = data::xml::parseDocument(folder.getChildFile(indexFileName));
    if (presetFileInformation == nullptr)
        presetFileInformation = std::make_unique<juce::XmlElement>(indexRootTag);
    // The index lists entries only; text directly inside its root is not one.
    presetFileInformation->deleteAllTextElements();

    auto entries = takeChildren(*presetFileInformation);
    const auto listed = entries.begin() + std::min((std::ptrdiff_t) maxListedPresets, (std::ptrdiff_t) entries.size());
    prependInOrder(*presetFileInformation, entries.begin(), listed);
    unlistedEntries.assign(std::make_move_iterator(listed), std::make_move_iterator(entries.end()));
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
    // Only characters a file name can hold, and never more than a file system takes; no leading
    // "~", which would make it a home folder or a path outside the folder.
    juce::String name;
    for (const auto c : juce::File::createLegalFileName(dataId))
        if (c >= 0x20 && c != 0x7F && (c != '~' || name.isNotEmpty()))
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
    return fileInFolder(folder, fileNameFor(data::xml::childText(entry, dataIdTag))).value_or(juce::File());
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
    if (PresetFileReader(preset.get()).read(file) != FileReadError::NoError)
        return false;
    const auto id = preset->information.DataID;

    for (const auto* entry : presetFileInformation->getChildIterator())
        if (data::xml::childText(*entry, dataIdTag).equalsIgnoreCase(id))
            return copyInto(file, getInstalledFile(*entry));

    if (presetFileInformation->getNumChildElements() + (int) unlistedEntries.size() >= maxListedPresets)
        return false;
    const auto name = unusedFileNameFor(id);
    const auto target = fileInFolder(getPresetFolder(), name).value_or(juce::File());
    // Whatever is already there (an unlisted copy, the source itself, a link) is not this import's
    // to remove.
    const bool placedHere = ! target.exists() && ! target.isSymbolicLink();
    if (! copyInto(file, target))
        return false;

    auto* entry = presetFileInformation->createNewChildElement(entryTag);
    entry->createNewChildElement(dataIdTag)->addTextElement(id);
    entry->createNewChildElement(fileTag)->addTextElement(name);
    if (saveIndex())
        return true;

    // Listed only in memory, it would be gone at the next start and its copy listed nowhere.
    presetFileInformation->removeChildElement(entry, true);
    if (placedHere)
        target.deleteFile();
    return false;
}

int PresetFileManager::readInstalledPresets(std::vector<x52718_data::PresetData>& list, juce::File* unreadable) const
{
    std::map<juce::String, size_t> positionOfFile;
    for (const auto* entry : presetFileInformation->getChildIterator())
    {
        const auto file = getInstalledFile(*entry);
        if (const auto known = positionOfFile.find(file.getFullPathName()); known != positionOfFile.end())
        {
            list.push_back(list[known->second]);
            continue;
        }
        auto preset = std::make_unique<x52718_data::PresetData>();
        if (const int code = PresetFileReader(preset.get()).read(file); code != FileReadError::NoError)
        {
            if (unreadable != nullptr)
                *unreadable = file;
            return code;
        }
        positionOfFile.emplace(file.getFullPathName(), list.size());
        list.push_back(*preset);
    }
    return FileReadError::NoError;
}

bool PresetFileManager::saveIndex(int* writeCode)
{
    juce::MemoryBlock bytes;
    if (unlistedEntries.empty())
        data::xml::writeDocument(*presetFileInformation, bytes);
    else
    {
        juce::XmlElement whole(*presetFileInformation);
        auto entries = takeChildren(whole);
        for (const auto& entry : unlistedEntries)
            entries.push_back(std::make_unique<juce::XmlElement>(*entry));
        prependInOrder(whole, entries.begin(), entries.end());
        data::xml::writeDocument(whole, bytes);
    }
    // Without a settings folder (its name is not text) there is nowhere to keep the index.
    const auto folder = getPresetFolder();
    const int code = folder != juce::File() ? file::AtomicFileWriter::write(folder.getChildFile(indexFileName), bytes)
                                            : (int) FileWriteError::OpenFile;
    if (writeCode != nullptr)
        *writeCode = code;
    return code == FileWriteError::NoError;
}
} // namespace x52718_file
