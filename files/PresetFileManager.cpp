#include "files/PresetFileManager.h"

#include "data/PresetData.h"
#include "data/XmlSupport.h"
#include "files/AtomicFileWriter.h"
#include "files/DamagedFileCopy.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFileReader.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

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

// Where the next of a kind is at or after a place in a text, found again only once the place has
// passed it: the places asked for never go back, so the text is searched once.
template <typename Find>
class NextFound
{
public:
    explicit NextFound(const Find& finder) : find(finder) {}

    std::string_view::size_type from(std::string_view::size_type place)
    {
        if (! known || (at != std::string_view::npos && at < place))
            at = find(place);
        known = true;
        return at;
    }

private:
    const Find& find;
    bool known = false;
    std::string_view::size_type at = std::string_view::npos;
};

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
        readIndex(folder.getChildFile(indexFileName));
    if (presetFileInformation == nullptr)
        presetFileInformation = std::make_unique<juce::XmlElement>(indexRootTag);
    // The index lists entries only; text directly inside its root is not one.
    presetFileInformation->deleteAllTextElements();

    auto entries = takeChildren(*presetFileInformation);
    const auto listed = entries.begin() + std::min((std::ptrdiff_t) maxListedPresets, (std::ptrdiff_t) entries.size());
    prependInOrder(*presetFileInformation, entries.begin(), listed);
    unlistedEntries.assign(std::make_move_iterator(listed), std::make_move_iterator(entries.end()));

    // Said once: the next start reads the index written here.
    if (mayWriteBack)
        saveIndex();
}

void PresetFileManager::readIndex(const juce::File& index)
{
    juce::MemoryBlock bytes;
    switch (platform::readRegularFile(index, data::xml::maxDocumentBytes, bytes))
    {
        case platform::FileRead::read:
            presetFileInformation = data::xml::parseDocument(bytes.getData(), bytes.getSize());
            if (presetFileInformation != nullptr)
                return;
            damaged = true;
            presetFileInformation = salvageIndex(std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()));
            if (bytes.isEmpty())
                mayWriteBack = true;
            else
                damagedCopy = file::DamagedFileCopy::keep(index, bytes);
            break;
        case platform::FileRead::tooLarge:
            damaged = true;
            damagedCopy = file::DamagedFileCopy::keepUnread(index);
            break;
        case platform::FileRead::notReadable:
            // Missing is the first start; anything else there (a FIFO, a folder, a file this user
            // may not read) is left as it is.
            damaged = index.exists();
            break;
    }
    mayWriteBack = mayWriteBack || damagedCopy != juce::File();
}

std::unique_ptr<juce::XmlElement> PresetFileManager::salvageIndex(const std::string& text)
{
    auto salvaged = std::make_unique<juce::XmlElement>(indexRootTag);
    // A document that declares entities was not written by this application; nothing of it is taken.
    if (text.find("<!DOCTYPE") != std::string::npos || text.find("<!ENTITY") != std::string::npos)
        return salvaged;

    // Each entry from its start tag to the first end tag after it is read as a document of its own,
    // when no other entry starts in between (the first was cut off then). Every search goes on from
    // where the last one ended, so the text is passed over a bounded number of times.
    const std::string_view all(text);
    const std::string startTag = std::string("<") + entryTag, endTag = std::string("</") + entryTag;
    const auto findTag = [&all](const std::string& tag, std::string_view::size_type from) {
        for (auto at = all.find(tag, from); at != std::string_view::npos; at = all.find(tag, at + 1))
        {
            const auto after = at + tag.size();
            if (after < all.size() && std::string_view(" \t\r\n/>").find(all[after]) != std::string_view::npos)
                return at;
        }
        return std::string_view::npos;
    };
    const auto findClose = [&all](std::string_view::size_type place) { return all.find('>', place); };
    const auto findEndTag = [&](std::string_view::size_type place) { return findTag(endTag, place); };
    NextFound<decltype(findClose)> nextClose(findClose);
    NextFound<decltype(findEndTag)> nextEndTag(findEndTag);
    constexpr auto none = std::string_view::npos;

    data::xml::ReadNameBudget names;
    for (auto start = findTag(startTag, 0); start != none;)
    {
        const auto following = findTag(startTag, start + 1);
        const auto before = [following](std::string_view::size_type at) { return at != none && (following == none || at < following); };
        auto end = nextClose.from(start);
        // "<Preset/>" ends where its tag does; any other entry at its end tag's '>'.
        if (before(end) && all[end - 1] != '/')
        {
            const auto endTagAt = nextEndTag.from(start);
            end = before(endTagAt) ? nextClose.from(endTagAt) : none;
        }
        if (before(end))
            if (auto entry = data::xml::parseDocument(all.data() + start, end + 1 - start); entry != nullptr && entry->hasTagName(entryTag))
                salvaged->addChildElement(entry.release());
        start = following;
    }
    return salvaged;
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
