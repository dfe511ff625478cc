/*
 * Builds a library container in memory. Each added program or tuning becomes a binary entry and an
 * information document entry under a numbered base name, and that name is recorded in the kind's
 * list. At write time the manifest is built from those lists and added last; the archive is then
 * serialised and passed to AtomicFileWriter to replace the file.
 */
#include "files/ZipLibraryFileWriter.h"

#include "data/XmlSupport.h"
#include "files/AtomicFileWriter.h"
#include "files/FileResultCodes.h"
#include "files/LibraryContainerVocabulary.h"

namespace x52718_file
{
namespace
{
template <typename Record>
void addItem(ZipLibraryFileWriter& writer, std::vector<ZipLibraryFileWriter::FileInformation>& names,
             const vocabulary::ItemKind& kind, const Record& record)
{
    // Items are numbered per kind by the list size before the push, padded to three digits, so the
    // third scale added gets the scale prefix followed by "002".
    const auto baseName = kind.prefix + juce::String::formatted("%03d", (int) names.size());
    writer.archive.addEntry(baseName + kind.binarySuffix, juce::MemoryBlock(record.binary.data(), record.binary.size()));
    writer.addDocumentEntry(baseName + kind.informationSuffix, *record.createInformationXml());
    // The name is recorded after both entries are added, so the manifest lists items in the order
    // they were added.
    names.emplace_back(baseName);
}

// Entry names are rebuilt from the base name and the kind's suffixes, so they match what addItem
// stored.
void addItemElements(juce::XmlElement& contents, const std::vector<ZipLibraryFileWriter::FileInformation>& names,
                     const vocabulary::ItemKind& kind)
{
    for (const auto& item : names)
    {
        auto* element = contents.createNewChildElement(kind.element);
        element->createNewChildElement(vocabulary::informationElement)->addTextElement(item.name + kind.informationSuffix);
        element->createNewChildElement(kind.binaryElement)->addTextElement(item.name + kind.binarySuffix);
    }
}

// These lists hold full entry names, so each name goes into its file child unchanged.
void addFileElements(juce::XmlElement& contents, const std::vector<ZipLibraryFileWriter::FileInformation>& names,
                     const char* tag)
{
    for (const auto& item : names)
        contents.createNewChildElement(tag)->createNewChildElement(vocabulary::fileElement)->addTextElement(item.name);
}
} // namespace

void ZipLibraryFileWriter::addProgramData(const x52718_data::ProgramData& program)
{
    addItem(*this, programFiles, vocabulary::programKind, program);
}

void ZipLibraryFileWriter::addTuneScaleData(const x52718_data::TuneScaleData& scale)
{
    addItem(*this, tuneScaleFiles, vocabulary::tuneScaleKind, scale);
}

void ZipLibraryFileWriter::addTuneOctData(const x52718_data::TuneOctData& octave)
{
    addItem(*this, tuneOctFiles, vocabulary::tuneOctKind, octave);
}

void ZipLibraryFileWriter::addDocumentEntry(const juce::String& entryName, const juce::XmlElement& document)
{
    juce::MemoryBlock bytes;
    data::xml::writeDocument(document, bytes);
    archive.addEntry(entryName, bytes);
}

int ZipLibraryFileWriter::writeToFile(const juce::File& file) { return write(file, true); }

int ZipLibraryFileWriter::writeToFileWithoutFavorites(const juce::File& file) { return write(file, false); }

// Counts are written as attributes alongside the elements. Without favourites, both the favourite
// count and the favourite elements are left out, even when favoriteFiles is not empty.
std::unique_ptr<juce::XmlElement> ZipLibraryFileWriter::createManifest(bool withFavorites) const
{
    auto root = std::make_unique<juce::XmlElement>(vocabulary::manifestRoot);
    root->createNewChildElement(vocabulary::productElement)->addTextElement(vocabulary::productName);

    auto* contents = root->createNewChildElement(vocabulary::contentsElement);
    if (withFavorites)
        contents->setAttribute(vocabulary::numFavoriteAttribute, (int) favoriteFiles.size());
    contents->setAttribute(vocabulary::numProgramAttribute, (int) programFiles.size());
    contents->setAttribute(vocabulary::numPresetInformationAttribute, (int) presetInformationFiles.size());
    contents->setAttribute(vocabulary::numTuneScaleAttribute, (int) tuneScaleFiles.size());
    contents->setAttribute(vocabulary::numTuneOctAttribute, (int) tuneOctFiles.size());

    if (withFavorites)
        addFileElements(*contents, favoriteFiles, vocabulary::favoriteElement);
    addFileElements(*contents, presetInformationFiles, vocabulary::presetInformationElement);
    addItemElements(*contents, programFiles, vocabulary::programKind);
    addItemElements(*contents, tuneScaleFiles, vocabulary::tuneScaleKind);
    addItemElements(*contents, tuneOctFiles, vocabulary::tuneOctKind);
    return root;
}

int ZipLibraryFileWriter::write(const juce::File& file, bool withFavorites)
{
    // The manifest is built only here, so it lists every item added before the write.
    addDocumentEntry(vocabulary::manifestEntry, *createManifest(withFavorites));

    juce::MemoryOutputStream bytes;
    // If serialising fails, WriteData is returned before the file is touched.
    if (! archive.writeToStream(bytes))
        return FileWriteError::WriteData;

    // The atomic writer's result code is returned as it is.
    return file::AtomicFileWriter::write(file, bytes.getData(), bytes.getDataSize());
}
} // namespace x52718_file
