// Writes and reads a full library (200 non-default programs, 6 scales, 6 octaves) and compares
// with Info-ZIP and Python's zipfile doing the same work on the same 426 entries.
#include "files/LibraryFileReader.h"
#include "files/LibraryFileWriter.h"
#include "files/MemoryBasedZipBuilder.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "tests/support/RecordSamples.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace
{
struct Fixture
{
    // Writes the sample library once, inflates the archive in memory, and puts each entry in
    // entriesFolder as a loose file. It goes in the order unzip lists them, so Info-ZIP and Python
    // get the same entries in the same order, and entryNames keeps that order.
    Fixture()
    {
        folder.createDirectory();
        x52718_file::LibraryFileWriter(library.get()).write(libraryFile);
        MemoryBasedZipUncompressor zip(libraryFile);
        zip.uncompressAllEntries();
        // The entries in archive order, as loose files for the other tools.
        const auto names = listInOrder();
        entriesFolder.createDirectory();
        for (const auto& name : names)
        {
            // Relies on every name unzip lists having an inflated block from uncompressAllEntries
            // above, since the pointer is used without a check.
            const auto* data = zip.getEntryData(name);
            entriesFolder.getChildFile(name).replaceWithData(data->getData(), data->getSize());
            entryNames.add(name);
        }
    }
    // Removing the one temp folder also removes the library, the loose entries, the names list and
    // every archive the benchmarks wrote there. The fixture is a function-local static, so this
    // runs at program exit.
    ~Fixture() { folder.deleteRecursively(); }

    // With -Z1, unzip prints one name per line in central-directory order. trimEnd drops the final
    // newline so fromLines yields no empty last name.
    juce::StringArray listInOrder()
    {
        juce::ChildProcess p;
        p.start(juce::StringArray{ "unzip", "-Z1", libraryFile.getFullPathName() });
        return juce::StringArray::fromLines(p.readAllProcessOutput().trimEnd());
    }

    // A fresh name under the temp folder keeps this run's files apart from any other run's.
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("svtn-bench", "");
    // Members are built in declaration order, so folder exists before libraryFile and
    // entriesFolder are derived from it. The library is ready before the constructor body writes
    // it.
    std::unique_ptr<x52718_data::LibraryData> library = std::make_unique<x52718_data::LibraryData>(files_test::sampleLibrary());
    juce::File libraryFile = folder.getChildFile("library.svtnlib");
    juce::File entriesFolder = folder.getChildFile("entries");
    juce::StringArray entryNames;
};

// The fixture, with its write and its unzip run, is built by the first benchmark that calls this,
// outside any timed loop. main calls it again afterwards only to read the archive size.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Mean milliseconds per operation, keyed by label. The map prints them in alphabetical order, and
// ratio() looks them up by these exact strings.
std::map<std::string, double> meanMs;

void record(benchmark::State& state, const std::string& name, double totalSeconds)
{
    // Only the timed sections are summed, so the framework's loop overhead is left out. For
    // example, 30 iterations totalling 1.5 s record 1.5 * 1000 / 30 = 50 ms.
    meanMs[name] = totalSeconds * 1000.0 / (double) state.iterations();
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both streams are captured so the tool's output stays out of the report. All output is read
// before waiting so the child cannot block on a full pipe. Returns -1 if the process cannot start,
// else its exit code.
int runQuietly(const juce::StringArray& command)
{
    juce::ChildProcess p;
    if (! p.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return -1;
    p.readAllProcessOutput();
    p.waitForProcessToFinish(60000);
    return (int) p.getExitCode();
}

void BM_WriteLibraryFile(benchmark::State& state)
{
    auto& f = fixture();
    const auto target = f.folder.getChildFile("written.svtnlib");
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // A nonzero result from write marks the benchmark as failed; the time is still added.
        if (x52718_file::LibraryFileWriter(f.library.get()).write(target) != 0)
            state.SkipWithError("write failed");
        total += seconds(start);
    }
    record(state, "write", total);
}

void BM_ReadLibraryFile(benchmark::State& state)
{
    auto& f = fixture();
    // One LibraryData receives every read; only the read call is inside the stopwatch.
    auto library = std::make_unique<x52718_data::LibraryData>();
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (x52718_file::LibraryFileReader(library.get()).read(f.libraryFile) != 0)
            state.SkipWithError("read failed");
        total += seconds(start);
    }
    record(state, "read", total);
}

// The archive alone, built in memory: what the write costs apart from the file system.
void BM_BuildArchiveInMemory(benchmark::State& state)
{
    auto& f = fixture();
    // Entries are loaded before the loop so disk reads stay out of the timing; blocks[i] belongs
    // to entryNames[i].
    std::vector<juce::MemoryBlock> blocks;
    for (const auto& name : f.entryNames)
    {
        juce::MemoryBlock b;
        f.entriesFolder.getChildFile(name).loadFileAsData(b);
        blocks.push_back(b);
    }
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        MemoryBasedZipBuilder builder;
        for (int i = 0; i < f.entryNames.size(); ++i)
            builder.addEntry(f.entryNames[i], blocks[(size_t) i]);
        juce::MemoryOutputStream out;
        builder.writeToStream(out);
        // Using the size keeps the compiler from discarding the built archive.
        benchmark::DoNotOptimize(out.getDataSize());
        total += seconds(start);
    }
    record(state, "build in memory", total);
}

void BM_InfoZipZip(benchmark::State& state)
{
    auto& f = fixture();
    const auto target = f.folder.getChildFile("infozip.zip");
    // The script gets the entries folder, the archive and the names list as $0, $1 and $2,
    // appended below. The old archive is removed so zip builds anew instead of updating. -5 sets
    // the compression level, -X leaves out extra attributes, and -@ takes names from stdin,
    // keeping archive order.
    juce::StringArray command{ "sh", "-c", "cd \"$0\" && rm -f \"$1\" && zip -q -5 -X \"$1\" -@ < \"$2\"" };
    const auto list = f.folder.getChildFile("names.txt");
    // One name per line with a trailing newline, so zip also reads the last name.
    list.replaceWithText(f.entryNames.joinIntoString("\n") + "\n");
    command.addArray({ f.entriesFolder.getFullPathName(), target.getFullPathName(), list.getFullPathName() });
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (runQuietly(command) != 0)
            state.SkipWithError("zip failed");
        total += seconds(start);
    }
    record(state, "Info-ZIP zip", total);
}

void BM_InfoZipUnzip(benchmark::State& state)
{
    auto& f = fixture();
    const auto out = f.folder.getChildFile("unzipped");
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // -o overwrites without asking, since every iteration unpacks into the same folder.
        if (runQuietly({ "unzip", "-q", "-o", f.libraryFile.getFullPathName(), "-d", out.getFullPathName() }) != 0)
            state.SkipWithError("unzip failed");
        total += seconds(start);
    }
    record(state, "Info-ZIP unzip", total);
}

// The yardstick of a save and an open: Info-ZIP writes the same entries at the same level, the
// archive is flushed to the disk as our save does, and unzip inflates every entry to a pipe.
void BM_InfoZipZipFsyncUnzip(benchmark::State& state)
{
    auto& f = fixture();
    const auto target = f.folder.getChildFile("infozip-synced.zip");
    const auto list = f.folder.getChildFile("names.txt");
    list.replaceWithText(f.entryNames.joinIntoString("\n") + "\n");
    juce::StringArray command{ "sh", "-c",
                               "cd \"$0\" && rm -f \"$1\" && zip -q -5 -X \"$1\" -@ < \"$2\" && sync \"$1\" && unzip -p \"$1\" > /dev/null" };
    command.addArray({ f.entriesFolder.getFullPathName(), target.getFullPathName(), list.getFullPathName() });
    double total = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (runQuietly(command) != 0)
            state.SkipWithError("zip, sync or unzip failed");
        total += seconds(start);
    }
    record(state, "zip + fsync + unzip -p", total);
}

// Python's zipfile, timed inside one Python process (its start-up is not counted).
void pythonZipfile()
{
    auto& f = fixture();
    const auto script = f.folder.getChildFile("bench.py");
    // Each function runs once as a warm-up, then 30 timed runs, printing "name ms" per line.
    // Writing goes to archive + ".py.zip", so the library file that read() opens is left as it is.
    script.replaceWithText(R"(
import sys, time, zipfile, os
folder, archive, names = sys.argv[1], sys.argv[2], sys.argv[3:]
data = [(n, open(os.path.join(folder, n), "rb").read()) for n in names]
target = archive + ".py.zip"
def write():
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=5) as z:
        for n, d in data: z.writestr(n, d)
def read():
    with zipfile.ZipFile(archive) as z:
        for i in z.infolist(): z.read(i)
for name, fn in (("write", write), ("read", read)):
    fn()
    runs = 30
    start = time.perf_counter()
    for _ in range(runs): fn()
    print(name, (time.perf_counter() - start) * 1000 / runs)
)");
    juce::StringArray command{ "python3", script.getFullPathName(), f.entriesFolder.getFullPathName(), f.libraryFile.getFullPathName() };
    command.addArray(f.entryNames);
    juce::ChildProcess p;
    p.start(command);
    // A line such as "write 12.3" becomes "Python zipfile write" = 12.3, the key ratio() asks for.
    // With no output, no keys are added and those ratios are skipped.
    for (const auto& line : juce::StringArray::fromLines(p.readAllProcessOutput().trim()))
    {
        const auto key = line.upToFirstOccurrenceOf(" ", false, false);
        meanMs["Python zipfile " + key.toStdString()] = line.fromFirstOccurrenceOf(" ", false, false).getDoubleValue();
    }
}

BENCHMARK(BM_WriteLibraryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLibraryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArchiveInMemory)->Unit(benchmark::kMillisecond);
// Real time, because the work runs in child processes whose CPU time this process's clock does not
// see.
BENCHMARK(BM_InfoZipZip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InfoZipUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InfoZipZipFsyncUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the benchmarks and whatever filter was given, so its results always join the
    // table.
    pythonZipfile();

    std::printf("\nMean wall time per operation (ms), 426 entries, %lld bytes archive:\n",
                (long long) fixture().libraryFile.getSize());
    for (const auto& [name, ms] : meanMs)
        std::printf("  %-24s %8.2f\n", name.c_str(), ms);
    // Prints only when both labels were recorded and the denominator is positive, so filtered-out
    // benchmarks drop their lines. For example, write 40 ms against Info-ZIP zip 80 ms prints
    // 0.50.
    const auto ratio = [](const char* ours, const char* theirs) {
        if (meanMs.count(ours) != 0 && meanMs.count(theirs) != 0 && meanMs[theirs] > 0)
            std::printf("  %-8s / %-22s %6.2f\n", ours, theirs, meanMs[ours] / meanMs[theirs]);
    };
    std::printf("Ratios (ours / theirs):\n");
    ratio("write", "Info-ZIP zip");
    ratio("write", "Python zipfile write");
    ratio("read", "Info-ZIP unzip");
    ratio("read", "Python zipfile read");
    // A save plus an open, set against the single combined Info-ZIP run: (write + read) /
    // zip-fsync-unzip.
    if (meanMs.count("write") != 0 && meanMs.count("read") != 0 && meanMs["zip + fsync + unzip -p"] > 0)
        std::printf("  save + open / zip + fsync + unzip -p %6.2f\n",
                    (meanMs["write"] + meanMs["read"]) / meanMs["zip + fsync + unzip -p"]);
    benchmark::Shutdown();
    return 0;
}
