/*
 * Reads a library container from a file or from bytes in memory. read() first parses the manifest
 * into per-kind item lists holding only entry names, then loads each named entry into its item's
 * record. Both steps go through parseEntry and readEntry, which share the running count of parsed
 * XML bytes and the damaged-entry flag, so a damaged entry met in either step turns the whole
 * result into the uncompress error. An entry named by several items is parsed once and its result
 * copied to the others.
 */
#include "files/ZipLibraryFileReader.h"

#include "files/FileOpenCheck.h"
#include "files/FileResultCodes.h"

#include "data/ContainerVocabulary.h"
#include "data/XmlSupport.h"
#include "files/LibraryContainerVocabulary.h"

#include <map>

namespace x52718_file
{
namespace
{
using data::xml::childText;
using data::xml::getChildIgnoreCase;

// Returns false only when the root tag is wrong; tags are matched without regard to case, and each
// element present overwrites its field while an absent one leaves the field as it was.
bool loadPresetInformation(const juce::XmlElement& root, x52718_data::PresetInformation& information)
{
    namespace words = x52718_data::vocabulary;

    if (! root.getTagName().equalsIgnoreCase(words::presetRoot))
        return false;

    const auto setText = [&root](const char* name, juce::String& field) {
        if (getChildIgnoreCase(root, name) != nullptr)
            field = childText(root, name);
    };
    setText(words::presetDataIdElement, information.DataID);
    setText(words::presetNameElement, information.Name);
    setText(words::presetAuthorElement, information.Author);
    if (getChildIgnoreCase(root, words::presetVersionElement) != nullptr)
        information.Version = data::xml::atoiRule(childText(root, words::presetVersionElement));
    // Unlike the other fields, a missing program count is not left as it was but set to 200.
    information.NumOfProg = getChildIgnoreCase(root, words::presetNumOfProgElement) != nullptr
                                ? data::xml::atoiRule(childText(root, words::presetNumOfProgElement))
                                : 200;
    setText(words::presetDateElement, information.Date);
    setText(words::presetPrefixElement, information.Prefix);
    setText(words::presetCopyrightElement, information.Copyright);
    return true;
}
} // namespace

// The file is kept so read() can check that it opens; the memory constructor leaves it as the
// default File, which read() takes to mean there is nothing on disk to check.
ZipLibraryFileReader::ZipLibraryFileReader(const juce::File& fileToRead) : file(fileToRead), archive(fileToRead) {}

ZipLibraryFileReader::ZipLibraryFileReader(const juce::MemoryBlock& bytes) : archive(bytes) {}

int ZipLibraryFileReader::read()
{
    // The manifest and every information entry are one read: their names are counted together.
    const data::xml::ReadNameBudget names;
    // Skipped for bytes given in memory, whose file is the default File.
    if (file != juce::File())
        if (const int code = file::openFailureCode(file); code != FileReadError::NoError)
            return code;
    // An empty archive, or one whose entry table fails its check, is refused before any XML is
    // parsed.
    if (archive.getNumEntries() == 0 || archive.checkEntries().failed())
        return FileReadError::FailedToUncompressZipFile;

    auto result = parseFileInformation();
    if (result == FileReadError::NoError)
        result = loadItems();
    // Damage overrides any other result, even NoError: a damaged favourites entry makes loadItems
    // return FailedToReadFavoriteData, and read() reports FailedToUncompressZipFile instead.
    return foundDamagedEntry ? FileReadError::FailedToUncompressZipFile : result;
}

// Parses the manifest and fills the item lists with entry names only; no item entry is read here.
// A manifest naming another product is accepted only when it names a sibling product, and its
// favourites are then skipped.
int ZipLibraryFileReader::parseFileInformation()
{
    // The manifest has its own size bound and also counts toward the read's XML total in
    // parseEntry.
    const auto root = parseEntry(vocabulary::manifestEntry, vocabulary::entryBounds.manifest);
    if (root == nullptr)
        return FileReadError::FailedToParseXmlDocument;

    const auto* product = getChildIgnoreCase(*root, vocabulary::productElement);
    const auto* contents = getChildIgnoreCase(*root, vocabulary::contentsElement);
    // A wrong root tag or a missing product or contents element is reported as InvalidXmlDocument,
    // not as a parse failure.
    if (! root->getTagName().equalsIgnoreCase(vocabulary::manifestRoot) || product == nullptr || contents == nullptr)
        return FileReadError::InvalidXmlDocument;

    const auto productText = product->getAllSubText();
    bool withFavorites = true;
    // Matched by substring: product text containing productName keeps favourites, while text
    // containing only a sibling name loads everything except favourites.
    if (! productText.contains(vocabulary::productName))
    {
        withFavorites = false;
        bool sibling = false;
        // Each sibling name is tried; any one match is enough.
        for (const auto* name : vocabulary::siblingProductNames)
            sibling = sibling || productText.contains(name);
        if (! sibling)
            return FileReadError::DifferentTargetDevice;
    }

    // Each element names its entries through children; one that lacks a child adds nothing.
    const auto namedBy = [](const juce::XmlElement& element, const char* childName, juce::String& text) {
        if (getChildIgnoreCase(element, childName) == nullptr)
            return false;
        text = childText(element, childName);
        return true;
    };

    for (const auto* element : contents->getChildIterator())
    {
        const auto tag = element->getTagName();
        juce::String name;

        // An item is added only when both its information child and its binary child exist;
        // lacking either leaves the list unchanged and raises no error.
        const auto addItem = [element, &namedBy](auto& list, const vocabulary::ItemKind& kind) {
            juce::String information, binary;
            if (namedBy(*element, vocabulary::informationElement, information)
                && namedBy(*element, kind.binaryElement, binary))
            {
                auto& item = list.emplace_back();
                item.informationFileName = information;
                item.binaryFileName = binary;
            }
        };

        // Tags of no known kind match none of these branches and are ignored.
        if (tag.equalsIgnoreCase(vocabulary::favoriteElement))
        {
            if (withFavorites && namedBy(*element, vocabulary::fileElement, name))
                favoriteFiles.emplace_back().fileName = name;
        }
        else if (tag.equalsIgnoreCase(vocabulary::presetInformationElement))
        {
            if (namedBy(*element, vocabulary::fileElement, name))
                presetInformationFiles.emplace_back().fileName = name;
        }
        else if (tag.equalsIgnoreCase(vocabulary::programKind.element))
            addItem(programFiles, vocabulary::programKind);
        else if (tag.equalsIgnoreCase(vocabulary::tuneScaleKind.element))
            addItem(tuneScaleFiles, vocabulary::tuneScaleKind);
        else if (tag.equalsIgnoreCase(vocabulary::tuneOctKind.element))
            addItem(tuneOctFiles, vocabulary::tuneOctKind);

        // Checked after every element, so the manifest is refused as soon as any list passes
        // maxItemsPerKind, for example at the 1001st program, rather than after the whole loop.
        for (const auto size : { favoriteFiles.size(), presetInformationFiles.size(), programFiles.size(),
                                 tuneScaleFiles.size(), tuneOctFiles.size() })
            if (size > maxItemsPerKind)
                return FileReadError::InvalidXmlDocument;
    }
    return FileReadError::NoError;
}

// Damage is remembered in foundDamagedEntry, so read() can report it even when the caller sees
// only missing bytes.
MemoryBasedZipUncompressor::Entry ZipLibraryFileReader::readEntry(const juce::String& entryName, size_t maxBytes)
{
    const auto entry = archive.readEntry(entryName, (juce::int64) maxBytes);
    foundDamagedEntry = foundDamagedEntry || entry.state == MemoryBasedZipUncompressor::EntryState::damaged;
    return entry;
}

std::unique_ptr<juce::XmlElement> ZipLibraryFileReader::parseEntry(const juce::String& entryName, size_t maxBytes)
{
    const auto* bytes = readEntry(entryName, maxBytes).bytes;
    if (bytes == nullptr)
        return nullptr;
    // Bytes are added before the bound check, so the entry that pushes the total past xmlOfOneRead
    // fails, and every later one fails too, because parsedBytes never decreases.
    parsedBytes += bytes->getSize();
    if (parsedBytes > vocabulary::entryBounds.xmlOfOneRead)
        return nullptr;
    return data::xml::parseDocument(bytes->getData(), bytes->getSize());
}

// Programs, tuning scales or tuning octaves in manifest order: each item's binary, then its
// information, read once per entry however many items name it.
template <typename Item, typename Record>
int ZipLibraryFileReader::loadRecords(std::vector<Item>& items, Record Item::*recordOf, const vocabulary::ItemKind& kind)
{
    // Maps an information entry name to the first record parsed from it. The pointers point into
    // items, which is not resized in this loop, so they stay valid.
    std::map<juce::String, const Record*> loaded;
    for (auto& item : items)
    {
        auto& record = item.*recordOf;
        // Both entries must exist before anything is read; either missing gives the kind's missing
        // code.
        if (! archive.hasEntry(item.binaryFileName) || ! archive.hasEntry(item.informationFileName))
            return kind.missingCode;
        const auto* binary = readEntry(item.binaryFileName, vocabulary::entryBounds.binary).bytes;
        if (binary == nullptr)
            return FileReadError::FailedToUncompressZipFile; // over its bound, or damaged
        // A binary shorter than the kind's size is refused; a longer one keeps only its first
        // binarySize bytes, so extra trailing bytes are ignored.
        if (binary->getSize() < kind.binarySize)
            return kind.shortBinaryCode;
        record.setBinary(juce::MemoryBlock(binary->getData(), kind.binarySize));

        // The binary is still read for every item; only the information is shared, copied from the
        // record that parsed it first.
        if (const auto found = loaded.find(item.informationFileName); found != loaded.end())
        {
            record.information = found->second->information;
            continue;
        }
        const auto root = parseEntry(item.informationFileName, vocabulary::entryBounds.information);
        // A parse failure and a rejected document both give the kind's bad-information code.
        if (root == nullptr || ! record.loadInformationFromXml(*root))
            return kind.badInformationCode;
        loaded.emplace(item.informationFileName, &record);
    }
    return FileReadError::NoError;
}

// Loads favourites, then preset information, then programs, scales and octaves, returning at the
// first failure, so an error in an earlier kind hides any problem in a later one.
int ZipLibraryFileReader::loadItems()
{
    // An entry named by several items is read once: a later item copies what the first one
    // took from it, so the work of a read follows its bytes, not its count of items.
    std::map<juce::String, const x52718_data::FavoriteData*> favorites;
    for (auto& item : favoriteFiles)
    {
        if (const auto found = favorites.find(item.fileName); found != favorites.end())
        {
            item.favoriteData = *found->second;
            continue;
        }
        // Existence is checked only for the first item naming a file; later items copy from the
        // map before reaching this check.
        if (! archive.hasEntry(item.fileName))
            return FileReadError::FavoriteDataMissing;
        const auto root = parseEntry(item.fileName, vocabulary::entryBounds.favorites);
        // A parse failure and a rejected document both give FailedToReadFavoriteData.
        if (root == nullptr || ! item.favoriteData.loadFromXml(*root))
            return FileReadError::FailedToReadFavoriteData;
        // The pointer points into favoriteFiles, which is not resized during the loop.
        favorites.emplace(item.fileName, &item.favoriteData);
    }

    std::map<juce::String, const x52718_data::PresetInformation*> presets;
    for (auto& item : presetInformationFiles)
    {
        if (const auto found = presets.find(item.fileName); found != presets.end())
        {
            item.presetInformation = *found->second;
            continue;
        }
        if (! archive.hasEntry(item.fileName))
            return FileReadError::PresetInformationMissing;
        // Preset information has its own size bound and counts toward the read's XML total.
        const auto root = parseEntry(item.fileName, vocabulary::entryBounds.presetInformation);
        if (root == nullptr || ! loadPresetInformation(*root, item.presetInformation))
            return FileReadError::FailedToReadPresetInformation;
        presets.emplace(item.fileName, &item.presetInformation);
    }

    // Programs, then scales, then octaves; a failure in one skips the kinds after it.
    if (const auto result = loadRecords(programFiles, &ProgramFileInformation::programData, vocabulary::programKind);
        result != FileReadError::NoError)
        return result;
    if (const auto result = loadRecords(tuneScaleFiles, &TuneScaleFileInformation::tuneScaleData, vocabulary::tuneScaleKind);
        result != FileReadError::NoError)
        return result;
    return loadRecords(tuneOctFiles, &TuneOctFileInformation::tuneOctData, vocabulary::tuneOctKind);
}
} // namespace x52718_file
