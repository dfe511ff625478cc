// Reads library files written to do harm, the kinds that the application's end-to-end test opens
// (each once hung the reader or ran it for minutes), pastes a program text of the same kind and
// reads a preset folder of such libraries as a start does.
// A read should take no longer than a well-formed library's; the figures show it. The kinds whose
// work once grew faster than their bytes come in several sizes, each up to the largest the caps
// allow, with the bytes read as a counter, so that the growth can be read off.
#include "data/ContainerVocabulary.h"
#include "data/LibraryData.h"
#include "data/ProgramData.h"
#include "data/SerializedSectionDataWriter.h"
#include "data/XmlSection.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/LibraryContainerVocabulary.h"
#include "files/LibraryFileReader.h"
#include "files/LibraryFileWriter.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileReader.h"
#include "files/PresetFileWriter.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ZipTestSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using files_test::RawEntry;

juce::MemoryBlock bytes(const std::string& text)
{
    return juce::MemoryBlock(text.data(), text.size());
}

std::string manifest(const std::string& before = {})
{
    return "<VelkTNLibrarian_Data>" + before + "<Product>sorvatone</Product><Contents>"
           "<FavoriteData><File>F.fav</File></FavoriteData>"
           "<ProgramData><Information>P.info</Information><ProgramBinary>P.bin</ProgramBinary></ProgramData>"
           "</Contents></VelkTNLibrarian_Data>";
}

std::string information(const std::string& comment)
{
    return "<sorvatone_ProgramInformation><Comment>" + comment + "</Comment></sorvatone_ProgramInformation>";
}

// A library file of one program whose manifest and information are given.
std::vector<RawEntry> library(const std::string& manifestText, const juce::MemoryBlock& informationBytes)
{
    std::string favorites = "<sorvatone_Favorite><Bank>";
    for (int n = 0; n < 8; ++n)
        favorites += "<Data>" + std::to_string(n + 10) + "</Data>";
    favorites += "</Bank></sorvatone_Favorite>";
    std::string binary(448, '\0');
    for (size_t i = 0; i < 200; ++i)
        binary[i] = (char) i;
    return { { "FileInformation.xml", bytes(manifestText) }, { "F.fav", bytes(favorites) },
             { "P.bin", bytes(binary) }, { "P.info", informationBytes } };
}

std::vector<RawEntry> library(const std::string& manifestText, const std::string& informationText)
{
    return library(manifestText, bytes(informationText));
}

struct Kind
{
    const char* name;
    std::vector<RawEntry> entries;
};

std::vector<Kind> kinds()
{
    std::string deep = "<VelkTNLibrarian_Data><a\"";
    for (int i = 0; i < 300000; ++i)
        deep += "<b>";
    auto tooMuch = library(manifest(), information("x"));
    std::string items;
    for (const char* name : { "A", "B", "C" })
        items += std::string("<ProgramData><Information>") + name + "</Information><ProgramBinary>P.bin</ProgramBinary></ProgramData>";
    tooMuch[0].data = bytes("<VelkTNLibrarian_Data><Product>sorvatone</Product><Contents>"
                            "<FavoriteData><File>F.fav</File></FavoriteData>" + items + "</Contents></VelkTNLibrarian_Data>");
    const auto big = information(std::string(5 * 1024 * 1024, 'c'));
    for (const char* name : { "A", "B", "C" })
        tooMuch.push_back({ name, bytes(big) });

    return {
        { "instruction-before-text",
          library(manifest("<?p?>x"), "<sorvatone_ProgramInformation><Comment><?p?>x</Comment>") },
        { "stray-quote", library(deep, information("x")) },
        { "cut-character", library(manifest(), information("kept") + "\xe2\x82") },
        { "overlong-character", library(manifest(), information("\xc0\xbc")) },
        { "too-much-xml", tooMuch },
        { "entity-declarations",
          library("<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" + manifest(), information("x")) },
    };
}

// A library of the given number of programs whose information documents each hold 1,000 names
// that no other document holds.
std::vector<RawEntry> manyDocumentsOfDistinctNames(int documents)
{
    std::string items;
    for (int d = 0; d < documents; ++d)
        items += "<ProgramData><Information>I" + std::to_string(d) + "</Information><ProgramBinary>P.bin</ProgramBinary></ProgramData>";
    auto entries = library("<VelkTNLibrarian_Data><Product>sorvatone</Product><Contents>"
                           "<FavoriteData><File>F.fav</File></FavoriteData>" + items + "</Contents></VelkTNLibrarian_Data>",
                           information("x"));
    for (int d = 0; d < documents; ++d)
        entries.push_back({ "I" + std::to_string(d), files_test::informationOfDistinctNames(d * 1000, 1000) });
    return entries;
}

// One information document of elements with 256 attributes each.
std::vector<RawEntry> manyAttributes(int elements)
{
    std::string element = "<e";
    for (int a = 0; a < 256; ++a)
        element += " a" + std::to_string(a) + "=\"\"";
    element += "/>";
    std::string text = "<sorvatone_ProgramInformation>";
    for (int e = 0; e < elements; ++e)
        text += element;
    return library(manifest(), text + "</sorvatone_ProgramInformation>");
}

// Directory records that all point at one deflate stream of empty stored blocks, each declaring
// one byte (alike) or one byte more than the record before: every entry would inflate the whole
// stream again.
std::vector<RawEntry> entriesSharingData(int entries, size_t streamBytes, bool alike)
{
    std::vector<juce::int64> sizes;
    for (int i = 0; i < entries; ++i)
        sizes.push_back(alike ? 1 : 1 + i);
    return files_test::recordsSharingOneStream(files_test::emptyBlocksThen(streamBytes, "x"), "FileInformation.xml", sizes);
}

juce::File keptFolder;

const juce::File& folder()
{
    static const auto made = [] {
        auto f = keptFolder != juce::File()
                     ? keptFolder
                     : juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("svtn-bench-hostile", "");
        f.createDirectory();
        return f;
    }();
    return made;
}

// Reads a library file, or a preset library by its extension, as opening it does.
int readFile(const juce::File& file)
{
    if (file.hasFileExtension(PresetFileExtension))
    {
        auto record = std::make_unique<x52718_data::PresetData>();
        return x52718_file::PresetFileReader(record.get()).read(file);
    }
    auto record = std::make_unique<x52718_data::LibraryData>();
    return x52718_file::LibraryFileReader(record.get()).read(file);
}

void readHostile(benchmark::State& state, const juce::File& file)
{
    int code = FileReadError::NoError;
    for (auto _ : state)
        code = readFile(file);
    state.counters["bytes"] = (double) file.getSize();
    state.counters["code"] = code;
    state.SetBytesProcessed((int64_t) state.iterations() * file.getSize());
}

// A program container as the clipboard carries it, with the given number of information sections
// of 1,000 names each that no other section holds.
juce::MemoryBlock programTextOfDistinctNames(int sections)
{
    data::SerializedData container;
    {
        data::SerializedSectionDataWriter writer(container);
        writer.addSection(x52718_data::vocabulary::programBinaryTag, juce::MemoryBlock(448, true));
        for (int s = 0; s < sections; ++s)
            writer.addSection(x52718_data::vocabulary::programInformationTag,
                              files_test::informationOfDistinctNames(s * 1000, 1000));
        writer.finish(x52718_data::vocabulary::programContainerTag);
    }
    return container.block;
}

void pasteHostile(benchmark::State& state, const juce::MemoryBlock& container)
{
    bool pasted = false;
    for (auto _ : state)
    {
        x52718_data::ProgramData program;
        pasted = program.deserialize(data::SerializedData(container));
    }
    state.counters["bytes"] = (double) container.getSize();
    state.counters["pasted"] = pasted ? 1 : 0;
    state.SetBytesProcessed((int64_t) state.iterations() * (int64_t) container.getSize());
}

// A preset folder as a start finds it: the given libraries installed in order, as Id0, Id1, …
juce::File presetFolderOf(const juce::String& name, const std::vector<juce::MemoryBlock>& libraries)
{
    const auto home = folder().getChildFile("presets-" + name);
    const auto presets = home.getChildFile(x52718_file::PresetFileManager::presetFolderName);
    presets.createDirectory();
    juce::String index = "<sorvatone_PresetInformation>";
    for (size_t l = 0; l < libraries.size(); ++l)
    {
        const auto id = "Id" + juce::String((int) l);
        files_test::writeBytes(presets.getChildFile(id + InstalledPresetFileExtension), libraries[l]);
        index << "<Preset><DataID>" << id << "</DataID><File>" << id << InstalledPresetFileExtension << "</File></Preset>";
    }
    presets.getChildFile(x52718_file::PresetFileManager::indexFileName).replaceWithText(index + "</sorvatone_PresetInformation>");
    return home;
}

// A preset folder of the given number of libraries, each of one program whose information holds
// 1,000 names that no other library holds. Each library reads; the names of one read are let go
// when it ends, so the next does not pay for them.
juce::File presetFolderOfDistinctNames(int libraries)
{
    std::vector<juce::MemoryBlock> files;
    for (int l = 0; l < libraries; ++l)
    {
        auto entries = library("<VelkTNLibrarian_Data><Product>sorvatone</Product><Contents>"
                               "<PresetInformation><File>I.xml</File></PresetInformation>"
                               "<ProgramData><Information>P.info</Information><ProgramBinary>P.bin</ProgramBinary></ProgramData>"
                               "</Contents></VelkTNLibrarian_Data>",
                               files_test::informationOfDistinctNames(l * 1000, 1000));
        entries.push_back({ "I.xml", bytes("<sorvatone_Preset><DataID>Id" + std::to_string(l) + "</DataID><Name>N</Name></sorvatone_Preset>") });
        files.push_back(files_test::buildZip(entries));
    }
    return presetFolderOf(juce::String(libraries), files);
}

void readPresetFolder(benchmark::State& state, const juce::File& home)
{
    using x52718_file::PresetFileManager;
    PresetFileManager::locatePreferencesFile = [home] { return home.getChildFile("Preferences.xml"); };
    size_t read = 0;
    int code = FileReadError::NoError;
    for (auto _ : state)
    {
        delete PresetFileManager::getInstanceWithoutCreating();
        std::vector<x52718_data::PresetData> presets;
        code = PresetFileManager::getInstance()->readInstalledPresets(presets, nullptr);
        read = presets.size();
    }
    state.counters["code"] = code;
    delete PresetFileManager::getInstanceWithoutCreating();
    juce::int64 bytes = 0;
    for (const auto& file : home.findChildFiles(juce::File::findFiles, true))
        bytes += file.getSize();
    state.counters["bytes"] = (double) bytes;
    state.counters["libraries"] = (double) read;
    state.SetBytesProcessed((int64_t) state.iterations() * bytes);
}

// A library, or a preset library, saved by the application: the sample records, each program's
// comment padded with random letters to the given length.
juce::File savedFile(const juce::String& name, bool preset, int commentLength)
{
    juce::Random random(commentLength);
    const auto comment = [&random, commentLength] {
        juce::String text;
        for (int i = 0; i < commentLength; ++i)
            text << (juce::juce_wchar) ('a' + random.nextInt(26));
        return text;
    };
    const auto file = folder().getChildFile(name + (preset ? PresetFileExtension : LibraryFileExtension));
    file.deleteFile();
    if (preset)
    {
        auto record = std::make_unique<x52718_data::PresetData>(files_test::samplePreset("Saved"));
        for (auto& program : record->programData)
            program.information.comment = comment();
        x52718_file::PresetFileWriter(record.get()).write(file);
    }
    else
    {
        auto record = std::make_unique<x52718_data::LibraryData>(files_test::sampleLibrary());
        for (auto& program : record->programData)
            program.information.comment = comment();
        x52718_file::LibraryFileWriter(record.get()).write(file);
    }
    return file;
}

// A saved file about as large as the given bytes: the file grows with the comments' length
// almost in proportion, so one step from two lengths lands near it.
juce::File savedFileOfSize(const juce::String& name, bool preset, juce::int64 bytes)
{
    const auto shortest = savedFile(name, preset, 0).getSize();
    const auto longer = savedFile(name, preset, 1000).getSize();
    const auto length = (int) std::max((juce::int64) 0, (bytes - shortest) * 1000 / (longer - shortest));
    return savedFile(name, preset, length);
}

// The entries of a saved file, in the order the application writes them.
std::vector<RawEntry> entriesOf(const juce::File& file)
{
    namespace words = x52718_file::vocabulary;
    MemoryBasedZipUncompressor zip(file);
    zip.uncompressAllEntries();
    std::vector<RawEntry> entries;
    const auto add = [&](const juce::String& name) {
        if (const auto* data = zip.getEntryData(name))
            entries.push_back({ name.toStdString(), *data });
    };
    add(words::favoriteEntry);
    add(words::presetInformationEntry);
    for (const auto* kind : { &words::programKind, &words::tuneScaleKind, &words::tuneOctKind })
        for (int i = 0; i < 200; ++i)
        {
            const auto base = kind->prefix + juce::String::formatted("%03d", i);
            add(base + kind->binarySuffix);
            add(base + kind->informationSuffix);
        }
    add(words::manifestEntry);
    return entries;
}

// Entries that no manifest names: four of the given zero bytes for each unit (about 1 KB each,
// deflated). Sixteen units of 1,000,000 bytes are about the most the archive's cap lets a file
// declare.
void addUnnamedEntries(std::vector<RawEntry>& entries, int units, size_t entryBytes = 1000 * 1000)
{
    const juce::MemoryBlock zeros(entryBytes, true);
    for (int i = 0; i < 4 * units; ++i)
        entries.push_back({ "Unnamed" + std::to_string(i), zeros });
}

// The first five programs' information, each of about 94 KB of XML for each unit (sixteen units
// make 1.5 MB each, 7.5 MB in all): elements of text, under the caps on one document's nodes and
// on the XML a read once parsed, 8 MiB.
void growNamedInformation(std::vector<RawEntry>& entries, int units)
{
    std::string text = "<sorvatone_ProgramInformation>";
    while (text.size() < (size_t) units * 94 * 1000)
        text += "<ab>abcdefghi</ab>";
    text += "</sorvatone_ProgramInformation>";
    for (auto& entry : entries)
        for (int i = 0; i < 5; ++i)
            if (entry.name == "Prog_00" + std::to_string(i) + ".prog_info")
                entry.data = bytes(text);
}

// The information of twelve programs a unit, each just within the bound of its kind (sixteen units
// are 3 MB of XML, where a read stops at 1 MiB).
void informationNearItsBound(std::vector<RawEntry>& entries, int units)
{
    const auto text = "<sorvatone_ProgramInformation><Comment>" + std::string(16000, 'c') + "</Comment></sorvatone_ProgramInformation>";
    for (int i = 0; i < 12 * units; ++i)
        for (auto& entry : entries)
            if (entry.name == juce::String::formatted("Prog_%03d.prog_info", i).toStdString())
                entry.data = bytes(text);
}

struct SavedShape
{
    std::string name;
    bool preset;
    std::function<void(std::vector<RawEntry>&, int)> make;
};

std::vector<SavedShape> savedShapes()
{
    // Beside 7.5 MB of information at sixteen units, unnamed entries of 3.5 MB a unit fill the cap.
    const auto named = [](std::vector<RawEntry>& entries, int units) {
        growNamedInformation(entries, units);
        addUnnamedEntries(entries, units, 875 * 1000);
    };
    return { { "unnamed-entries", false, [](std::vector<RawEntry>& entries, int units) { addUnnamedEntries(entries, units); } },
             { "named-entries-of-much-xml", false, named },
             { "preset-named-entries-of-much-xml", true, named },
             { "information-near-its-bound", false, informationNearItsBound } };
}

// A preset folder of the given number of copies of one preset library.
juce::File presetFolderOfCopies(const juce::String& name, const juce::File& library, int copies)
{
    juce::MemoryBlock bytes;
    library.loadFileAsData(bytes);
    return presetFolderOf(name, std::vector<juce::MemoryBlock>((size_t) copies, bytes));
}

struct Growing
{
    std::string name;
    std::vector<int> sizes;
    std::function<std::vector<RawEntry>(int)> make;
};

// Up to the caps: 800 documents of 1,000 names are about 8 MiB of XML (a read stops at 1 MiB); 768
// elements of 256 attributes about the 200,000 nodes a document may hold; 65,535 entries the
// most a directory can name.
std::vector<Growing> growingKinds()
{
    return {
        { "many-documents-of-distinct-names", { 64, 256, 800 }, manyDocumentsOfDistinctNames },
        { "many-attributes", { 192, 384, 768 }, manyAttributes },
        { "entries-sharing-data", { 1024, 4096, 65535 }, [](int n) { return entriesSharingData(n, 1024 * 1024, true); } },
        { "entries-overlapping", { 1024, 4096, 65535 }, [](int n) { return entriesSharingData(n, 1024 * 1024, false); } },
    };
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && juce::String(argv[1]) == "--read")
    {
        std::printf("code %d\n", readFile(juce::File::getCurrentWorkingDirectory().getChildFile(argv[2])));
        return 0;
    }
    std::vector<char*> args(argv, argv + argc);
    const bool keep = args.size() >= 3 && juce::String(args[1]) == "--keep";
    if (keep)
    {
        keptFolder = juce::File::getCurrentWorkingDirectory().getChildFile(args[2]);
        args.erase(args.begin() + 1, args.begin() + 3);
    }

    const auto registerRead = [](const std::string& name, const juce::File& file) {
        benchmark::RegisterBenchmark(("BM_ReadHostileLibraryFile/" + name).c_str(),
                                     [file](benchmark::State& state) { readHostile(state, file); })
            ->Unit(benchmark::kMillisecond);
    };
    const auto registerPresetFolder = [](const std::string& name, const juce::File& home) {
        benchmark::RegisterBenchmark(("BM_ReadPresetFolderAtStart/" + name).c_str(),
                                     [home](benchmark::State& state) { readPresetFolder(state, home); })
            ->Unit(benchmark::kMillisecond);
    };
    for (const auto& kind : kinds())
    {
        const auto file = folder().getChildFile(juce::String(kind.name) + ".svtnlib");
        if (! files_test::writeBytes(file, files_test::buildZip(kind.entries)))
            return 1;
        registerRead(kind.name, file);
    }
    for (const auto& kind : growingKinds())
        for (const auto size : kind.sizes)
        {
            const auto file = folder().getChildFile(juce::String(kind.name) + "-" + juce::String(size) + ".svtnlib");
            if (! files_test::writeBytes(file, files_test::buildZip(kind.make(size))))
                return 1;
            registerRead(kind.name + "/" + std::to_string(size), file);
        }
    for (const auto& shape : savedShapes())
    {
        const auto extension = shape.preset ? PresetFileExtension : LibraryFileExtension;
        const auto saved = entriesOf(savedFile("saved", shape.preset, 0));
        for (const auto units : { 1, 4, 16 })
        {
            const juce::String name = shape.name + "-" + std::to_string(units);
            auto entries = saved;
            shape.make(entries, units);
            const auto file = folder().getChildFile(name + extension);
            if (! files_test::writeBytes(file, files_test::buildZip(entries)))
                return 1;
            const auto sameSize = savedFileOfSize(name + "-saved", shape.preset, file.getSize());
            registerRead(shape.name + "/" + std::to_string(units), file);
            registerRead(shape.name + "/" + std::to_string(units) + "/saved-of-the-same-size", sameSize);
            if (shape.preset && units == 16)
            {
                registerPresetFolder(shape.name + "/16", presetFolderOfCopies(name, file, 16));
                registerPresetFolder(shape.name + "/16/saved-of-the-same-size", presetFolderOfCopies(name + "-saved", sameSize, 16));
            }
        }
    }
    for (const auto libraries : { 16, 64, 256 })
        registerPresetFolder("libraries-of-distinct-names/" + std::to_string(libraries), presetFolderOfDistinctNames(libraries));
    for (const auto sections : { 8, 32, 128 })
    {
        const auto container = programTextOfDistinctNames(sections);
        benchmark::RegisterBenchmark(("BM_PasteHostileProgramText/sections-of-distinct-names/" + std::to_string(sections)).c_str(),
                                     [container](benchmark::State& state) { pasteHostile(state, container); })
            ->Unit(benchmark::kMillisecond);
    }
    int count = (int) args.size();
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (! keep)
        folder().deleteRecursively();
    return 0;
}
