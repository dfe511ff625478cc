// The preferences store meeting a file the reader refuses, by the file's shape and size: the
// salvage alone, and the round a start makes (read and salvage, write back at the end, and the
// next start's read of what was written; "next_salvaged" is 1 when that read needed a salvage too).
#include "app/PreferencesData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
using x52718_preferences::PreferencesData;

const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PreferencesData>\r\n";

// Well-formed, 20 bytes an element, refused for its number of names.
std::string distinctNames(int count)
{
    std::string text = head;
    char element[32];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf(element, sizeof element, "<N%05d Value=\"1\"/>\n", i);
        text += element;
    }
    return text + "</PreferencesData>\r\n";
}

std::string repeated(const std::string& piece, size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::vector<std::pair<std::string, std::string>> shapes()
{
    return {
        { "names_8000", distinctNames(8000) },
        { "names_16000", distinctNames(16000) },
        { "names_32000", distinctNames(32000) },
        { "names_50000", distinctNames(50000) },
        // Cut off, so refused; the same name throughout.
        { "one_name_1MB", head + repeated("<N00001 Value=\"1\"/>\n", 50000) },
        { "open_brackets_1MB", repeated("<a", 524000) },
        // A key's value of ampersands, the document cut off after it.
        { "ampersands_1MB", head + "  <MidiInPort Value=\"" + repeated("&", 1048000) + "\"/>\r\n" },
    };
}

void salvage(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PreferencesData::salvage(text));
    state.SetBytesProcessed((int64_t) (state.iterations() * (int64_t) text.size()));
}

void startTwice(benchmark::State& state, const std::string& text)
{
    const auto file = PreferencesData::getPreferencesFile();
    bool nextSalvaged = false;
    for (auto _ : state)
    {
        file.replaceWithData(text.data(), text.size());
        delete PreferencesData::getInstance();
        const auto* next = PreferencesData::getInstance();
        nextSalvaged = next->wasReset();
        delete next;
    }
    state.counters["next_salvaged"] = nextSalvaged ? 1 : 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The store's file lies in a folder of the run's own, never the user's.
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("svtn-bench-preferences", "");
    folder.createDirectory();
    setenv("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);

    for (const auto& [name, text] : shapes())
    {
        benchmark::RegisterBenchmark(("salvage/" + name).c_str(), salvage, text)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("start_twice/" + name).c_str(), startTwice, text)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.deleteRecursively();
    return 0;
}
