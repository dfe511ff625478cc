#include "files/PresetFileManager.h"

#include "data/PresetData.h"
#include "data/XmlSupport.h"
#include "files/AtomicFileWriter.h"
#include "files/DamagedFileCopy.h"
#include "files/FactoryPresetData.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFileReader.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Holds the lock of the preset folder's index while it lives, when it could be had within the
// wait: an exclusive flock on the lock file beside the index (the index itself is replaced by a
// rename, so a lock on it would not outlive the first write). The lock file is opened without
// following a link and only as a regular file; it is left in place, as removing it could let two
// holders lock two different files.
class IndexLock
{
public:
    IndexLock(const juce::File& folder, int waitMilliseconds)
    {
        if (folder == juce::File())
            return;
        const auto path = folder.getChildFile(PresetFileManager::lockFileName).getFullPathName();
        fd = ::open(path.toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || ! S_ISREG(info.st_mode)))
            release();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
        while (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
                release();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~IndexLock() { release(); }
    IndexLock(const IndexLock&) = delete;
    IndexLock& operator=(const IndexLock&) = delete;

private:
    // Closing the descriptor ends the lock.
    void release()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int fd = -1;
};

// What tells two entries apart: their "DataID" and "File" texts.
bool sameEntry(const juce::XmlElement& a, const juce::XmlElement& b)
{
    using data::xml::childText;
    return childText(a, PresetFileManager::dataIdTag) == childText(b, PresetFileManager::dataIdTag)
        && childText(a, PresetFileManager::fileTag) == childText(b, PresetFileManager::fileTag);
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
    // Reading needs no lock: the index is only ever replaced whole.
    const auto folder = getPresetFolder();
    if (folder != juce::File())
        readIndex(true);
    if (presetFileInformation == nullptr)
        presetFileInformation = std::make_unique<juce::XmlElement>(indexRootTag);

    // Said once: the next start reads the index written here. Read again under the lock, so that
    // an index another instance wrote meanwhile is what is written back.
    if (mayWriteBack)
    {
        const bool foundDamaged = damaged;
        const auto copy = damagedCopy;
        const IndexLock lock(folder, lockWaitMilliseconds);
        readIndex(true);
        if (mayWriteBack)
            saveIndex();
        // What this start found is told, whatever the index is by now.
        damaged = damaged || foundDamaged;
        if (damagedCopy == juce::File())
            damagedCopy = copy;
    }
}

void PresetFileManager::readIndex(bool starting)
{
    const auto index = getPresetFolder().getChildFile(indexFileName);
    juce::MemoryBlock bytes;
    std::unique_ptr<juce::XmlElement> root;
    bool wasDamaged = false;
    bool writeBack = false;
    juce::File copy;
    switch (platform::readRegularFile(index, data::xml::maxDocumentBytes, bytes))
    {
        case platform::FileRead::read:
            root = data::xml::parseDocument(bytes.getData(), bytes.getSize());
            if (root != nullptr)
                break;
            wasDamaged = true;
            root = salvageIndex(std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()));
            if (bytes.isEmpty())
                writeBack = true;
            else
                copy = file::DamagedFileCopy::keep(index, bytes);
            break;
        case platform::FileRead::tooLarge:
            wasDamaged = true;
            copy = file::DamagedFileCopy::keepUnread(index);
            break;
        case platform::FileRead::notReadable:
            // Missing is the first start, or an index removed since; anything else there (a FIFO,
            // a folder, a file this user may not read) is left as it is.
            if (index.exists() && ! starting)
                return;
            wasDamaged = index.exists();
            break;
    }

    if (root == nullptr)
        root = std::make_unique<juce::XmlElement>(indexRootTag);
    // The same element, so that what holds it while the index is read again holds the new one.
    if (presetFileInformation != nullptr)
        *presetFileInformation = std::move(*root);
    else
        presetFileInformation = std::move(root);
    splitListed();
    if (starting)
    {
        damaged = wasDamaged;
        damagedCopy = copy;
        mayWriteBack = writeBack || copy != juce::File();
    }
}

void PresetFileManager::splitListed()
{
    // The index lists entries only; text directly inside its root is not one.
    presetFileInformation->deleteAllTextElements();
    auto entries = takeChildren(*presetFileInformation);
    const auto listed = entries.begin() + std::min((std::ptrdiff_t) maxListedPresets, (std::ptrdiff_t) entries.size());
    prependInOrder(*presetFileInformation, entries.begin(), listed);
    unlistedEntries.assign(std::make_move_iterator(listed), std::make_move_iterator(entries.end()));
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

bool PresetFileManager::writeCopy(const juce::MemoryBlock& bytes, const juce::File& target)
{
    return target != juce::File() && file::AtomicFileWriter::write(target, bytes) == FileWriteError::NoError;
}

bool PresetFileManager::installPresetFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (platform::readRegularFile(file, (size_t) MemoryBasedZipUncompressor::maxArchiveSize, bytes) != platform::FileRead::read)
        return false;
    return installPresetBytes(bytes);
}

bool PresetFileManager::installPresetBytes(const juce::MemoryBlock& bytes)
{
    auto preset = std::make_unique<x52718_data::PresetData>();
    if (PresetFileReader(preset.get()).read(bytes) != FileReadError::NoError)
        return false;
    const auto id = preset->information.DataID;
    const auto folder = getPresetFolder();
    if (folder == juce::File())
        return false;

    // What another instance listed meanwhile is listed here too, before anything is decided.
    const IndexLock lock(folder, lockWaitMilliseconds);
    readIndex(false);

    for (const auto* entry : presetFileInformation->getChildIterator())
        if (data::xml::childText(*entry, dataIdTag).equalsIgnoreCase(id))
            return writeCopy(bytes, getInstalledFile(*entry));

    if (presetFileInformation->getNumChildElements() + (int) unlistedEntries.size() >= maxListedPresets)
        return false;
    const auto name = unusedFileNameFor(id);
    const auto target = fileInFolder(folder, name).value_or(juce::File());
    // Whatever is already there (an unlisted copy, the source itself, a link) is not this import's
    // to remove.
    const bool placedHere = ! target.exists() && ! target.isSymbolicLink();
    if (! writeCopy(bytes, target))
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

PresetFileManager::Removal PresetFileManager::removeEntries(const std::vector<int>& positions, int* writeCode)
{
    auto sorted = positions;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::pair<int, std::unique_ptr<juce::XmlElement>>> wanted;
    for (const int position : sorted)
        if (position >= 0 && position < presetFileInformation->getNumChildElements())
            if (const auto* entry = presetFileInformation->getChildElement(position); ! isFactoryEntry(*entry))
                wanted.emplace_back(position, std::make_unique<juce::XmlElement>(*entry));
    if (wanted.empty())
        return Removal::nothing;

    // Each entry is found again in the index as it is now: at its place when nothing moved it,
    // else wherever it went. One that another instance removed already is not brought back.
    const IndexLock lock(getPresetFolder(), lockWaitMilliseconds);
    readIndex(false);
    auto& index = *presetFileInformation;
    std::vector<std::pair<int, std::unique_ptr<juce::XmlElement>>> taken;
    for (const auto& [position, entry] : wanted)
    {
        int at = position < index.getNumChildElements() && sameEntry(*index.getChildElement(position), *entry) ? position : -1;
        for (int n = 0; at < 0 && n < index.getNumChildElements(); ++n)
            if (sameEntry(*index.getChildElement(n), *entry))
                at = n;
        if (at < 0)
            continue;
        auto* found = index.getChildElement(at);
        index.removeChildElement(found, false);
        taken.emplace_back(at, found);
    }

    if (saveIndex(writeCode))
        return Removal::removed;
    // Back in their places, as the file on disk still lists them.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        index.insertChildElement(it->second.release(), it->first);
    return Removal::notWritten;
}

bool PresetFileManager::isFactoryEntry(const juce::XmlElement& entry)
{
    return data::xml::childText(entry, dataIdTag).equalsIgnoreCase(FactoryPresetData::dataId);
}

int PresetFileManager::positionOf(const juce::XmlElement& entry) const
{
    int position = 0;
    for (const auto* child : presetFileInformation->getChildIterator())
    {
        if (sameEntry(*child, entry))
            return position;
        ++position;
    }
    return -1;
}

int PresetFileManager::readInstalledPresets(std::vector<x52718_data::PresetData>& list,
                                            std::vector<UnreadablePreset>* unreadable) const
{
    std::map<juce::String, size_t> positionOfFile;
    std::vector<juce::String> found;
    int firstCode = FileReadError::NoError;
    for (const auto* entry : presetFileInformation->getChildIterator())
    {
        const auto file = getInstalledFile(*entry);
        const auto path = file.getFullPathName();
        if (const auto known = positionOfFile.find(path); known != positionOfFile.end())
        {
            list.push_back(list[known->second]);
            continue;
        }
        auto preset = std::make_unique<x52718_data::PresetData>();
        if (const int code = PresetFileReader(preset.get()).read(file); code != FileReadError::NoError)
        {
            // A stand-in with no programs keeps the entry's place, so that it can be seen and removed.
            preset = std::make_unique<x52718_data::PresetData>();
            preset->unreadable = true;
            preset->information.DataID = data::xml::childText(*entry, dataIdTag);
            preset->information.Name = file != juce::File() ? file.getFileName() : data::xml::childText(*entry, fileTag);
            preset->information.NumOfProg = 0;
            if (firstCode == FileReadError::NoError)
                firstCode = code;
            if (unreadable != nullptr)
                unreadable->push_back({ file, code, std::find(unreadableFound.begin(), unreadableFound.end(), path) == unreadableFound.end() });
            found.push_back(path);
        }
        positionOfFile.emplace(path, list.size());
        list.push_back(*preset);
    }
    // Only a reading whose caller takes the unreadable files is the one before the next.
    if (unreadable != nullptr)
        unreadableFound = std::move(found);
    return firstCode;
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
