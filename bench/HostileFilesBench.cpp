// Reads library files written to do harm, the kinds that the application's end-to-end test opens
// (each once hung the reader or ran it for minutes). A read should take no longer than a
// well-formed library's; the figures show it.
#include "data/LibraryData.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "tests/support/ZipTestSupport.h"

#include <benchmark/benchmark.h>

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
std::vector<RawEntry> library(const std::string& manifestText, const std::string& informationText)
{
    std::string favorites = "<sorvatone_Favorite><Bank>";
    for (int n = 0; n < 8; ++n)
        favorites += "<Data>" + std::to_string(n + 10) + "</Data>";
    favorites += "</Bank></sorvatone_Favorite>";
    std::string binary(448, '\0');
    for (size_t i = 0; i < 200; ++i)
        binary[i] = (char) i;
    return { { "FileInformation.xml", bytes(manifestText) }, { "F.fav", bytes(favorites) },
             { "P.bin", bytes(binary) }, { "P.info", bytes(informationText) } };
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

const juce::File& folder()
{
    static const auto made = [] {
        auto f = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("svtn-bench-hostile", "");
        f.createDirectory();
        return f;
    }();
    return made;
}

void readHostile(benchmark::State& state, const juce::File& file)
{
    for (auto _ : state)
    {
        auto record = std::make_unique<x52718_data::LibraryData>();
        if (x52718_file::LibraryFileReader(record.get()).read(file) == FileReadError::NoError)
            state.SkipWithError("read as a sound file");
    }
}
} // namespace

int main(int argc, char** argv)
{
    for (const auto& kind : kinds())
    {
        const auto file = folder().getChildFile(juce::String(kind.name) + ".svtnlib");
        if (! files_test::writeBytes(file, files_test::buildZip(kind.entries)))
            return 1;
        benchmark::RegisterBenchmark((std::string("BM_ReadHostileLibraryFile/") + kind.name).c_str(),
                                     [file](benchmark::State& state) { readHostile(state, file); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder().deleteRecursively();
    return 0;
}
