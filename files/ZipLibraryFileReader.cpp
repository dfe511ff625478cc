#include "files/ZipLibraryFileReader.h"

#include "data/ContainerVocabulary.h"
#include "data/XmlSupport.h"
#include "files/LibraryContainerVocabulary.h"

namespace x52718_file
{
namespace
{
using data::xml::childText;
using data::xml::getChildIgnoreCase;

std::unique_ptr<juce::XmlElement> parseEntry(const MemoryBasedZipUncompressor& archive, const juce::String& entryName)
{
    const auto* bytes = archive.getEntryData(entryName);
    if (bytes == nullptr)
        return nullptr;
    return data::xml::parseDocument(MemoryBasedZipUncompressor::textFromBytes(bytes->getData(), bytes->getSize()));
}

// A program, tuning scale or tuning octave: binary first, then its information document.
template <typename Record>
int loadItem(const MemoryBasedZipUncompressor& archive, const juce::String& binaryName,
             const juce::String& informationName, Record& record, const vocabulary::ItemKind& kind)
{
    const auto* binary = archive.getEntryData(binaryName);
    if (binary == nullptr || archive.getEntryData(informationName) == nullptr)
        return kind.missingCode;
    if (binary->getSize() < kind.binarySize)
        return kind.shortBinaryCode;

    record.setBinary(juce::MemoryBlock(binary->getData(), kind.binarySize));

    const auto information = parseEntry(archive, informationName);
    if (information == nullptr || ! record.loadInformationFromXml(*information))
        return kind.badInformationCode;
    return 0;
}

int loadPresetInformation(const MemoryBasedZipUncompressor& archive, const juce::String& entryName,
                          x52718_data::PresetInformation& information)
{
    namespace words = x52718_data::vocabulary;

    if (archive.getEntryData(entryName) == nullptr)
        return vocabulary::presetInformationMissingCode;
    const auto root = parseEntry(archive, entryName);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase(words::presetRoot))
        return vocabulary::badPresetInformationCode;

    const auto setText = [&root](const char* name, juce::String& field) {
        if (getChildIgnoreCase(*root, name) != nullptr)
            field = childText(*root, name);
    };
    setText(words::presetDataIdElement, information.DataID);
    setText(words::presetNameElement, information.Name);
    setText(words::presetAuthorElement, information.Author);
    if (getChildIgnoreCase(*root, words::presetVersionElement) != nullptr)
        information.Version = data::xml::atoiRule(childText(*root, words::presetVersionElement));
    information.NumOfProg = getChildIgnoreCase(*root, words::presetNumOfProgElement) != nullptr
                                ? data::xml::atoiRule(childText(*root, words::presetNumOfProgElement))
                                : 200;
    setText(words::presetDateElement, information.Date);
    setText(words::presetPrefixElement, information.Prefix);
    setText(words::presetCopyrightElement, information.Copyright);
    return 0;
}
} // namespace

ZipLibraryFileReader::ZipLibraryFileReader(const juce::File& file) : archive(file) {}

int ZipLibraryFileReader::read()
{
    if (archive.getNumEntries() == 0 || archive.uncompressAllEntries().failed())
        return 14;

    if (const auto result = parseFileInformation(); result != 0)
        return result;

    return loadItems();
}

int ZipLibraryFileReader::parseFileInformation()
{
    const auto root = parseEntry(archive, vocabulary::manifestEntry);
    if (root == nullptr)
        return 15;

    const auto* product = getChildIgnoreCase(*root, vocabulary::productElement);
    const auto* contents = getChildIgnoreCase(*root, vocabulary::contentsElement);
    if (! root->getTagName().equalsIgnoreCase(vocabulary::manifestRoot) || product == nullptr || contents == nullptr)
        return 16;

    const auto productText = product->getAllSubText();
    bool withFavorites = true;
    if (! productText.contains(vocabulary::productName))
    {
        withFavorites = false;
        bool sibling = false;
        for (const auto* name : vocabulary::siblingProductNames)
            sibling = sibling || productText.contains(name);
        if (! sibling)
            return 13;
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

        for (const auto size : { favoriteFiles.size(), presetInformationFiles.size(), programFiles.size(),
                                 tuneScaleFiles.size(), tuneOctFiles.size() })
            if (size > maxItemsPerKind)
                return 16;
    }
    return 0;
}

int ZipLibraryFileReader::loadItems()
{
    for (auto& item : favoriteFiles)
    {
        if (archive.getEntryData(item.fileName) == nullptr)
            return vocabulary::favoriteMissingCode;
        const auto root = parseEntry(archive, item.fileName);
        if (root == nullptr || ! item.favoriteData.loadFromXml(*root))
            return vocabulary::badFavoriteCode;
    }

    for (auto& item : presetInformationFiles)
        if (const auto result = loadPresetInformation(archive, item.fileName, item.presetInformation); result != 0)
            return result;

    for (auto& item : programFiles)
        if (const auto result = loadItem(archive, item.binaryFileName, item.informationFileName, item.programData,
                                         vocabulary::programKind);
            result != 0)
            return result;

    for (auto& item : tuneScaleFiles)
        if (const auto result = loadItem(archive, item.binaryFileName, item.informationFileName, item.tuneScaleData,
                                         vocabulary::tuneScaleKind);
            result != 0)
            return result;

    for (auto& item : tuneOctFiles)
        if (const auto result = loadItem(archive, item.binaryFileName, item.informationFileName, item.tuneOctData,
                                         vocabulary::tuneOctKind);
            result != 0)
            return result;

    return 0;
}
} // namespace x52718_file
