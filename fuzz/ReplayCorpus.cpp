// Feeds every file of the corpus to the target its folder is named after, so the normal build
// catches a regression on the inputs fuzzing found without running the fuzzer. As in a fuzzing
// run, an input that takes longer than the time limit, or drives the process's resident memory
// past the memory limit, stops the replay with its name: a slow input fails like a crash. The
// time is the process's processor time, which a busy machine does not stretch as it stretches
// the clock on the wall (an input took 14.7 s by the clock beside a load of three per core); an
// input that waits instead of working is stopped after many times the limit by the clock.
#include "fuzz/FuzzTargets.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
size_t residentMegabytes()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return (size_t) resident * (size_t) sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

double processorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec / 1e9;
}

// How many times the processor limit an input may take by the clock, waiting rather than working.
constexpr double wallClockFactor = 20.0;

class Watchdog
{
public:
    Watchdog(double seconds, size_t megabytes) : maxSeconds(seconds), maxMegabytes(megabytes), thread([this] { watch(); }) {}

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }

    void begin(const juce::String& input)
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = input.toStdString();
        started = std::chrono::steady_clock::now();
        startedProcessor = processorSeconds();
        running = true;
    }

    void end()
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = false;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (! quit)
        {
            wake.wait_for(lock, std::chrono::milliseconds(20));
            if (! running)
                continue;
            if (processorSeconds() - startedProcessor > maxSeconds)
                fail("took more than %g s of processor time", maxSeconds);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
            if (elapsed.count() > maxSeconds * wallClockFactor)
                fail("took more than %g s by the clock", maxSeconds * wallClockFactor);
            if (const auto used = residentMegabytes(); used > maxMegabytes)
                fail("took the resident memory past %g MB", (double) maxMegabytes);
        }
    }

    void fail(const char* what, double limit)
    {
        std::fprintf(stderr, "%s: ", current.c_str());
        std::fprintf(stderr, what, limit);
        std::fprintf(stderr, "\n");
        std::fflush(stderr);
        std::_Exit(1);
    }

    const double maxSeconds;
    const size_t maxMegabytes;
    std::mutex mutex;
    std::condition_variable wake;
    std::string current;
    std::chrono::steady_clock::time_point started;
    double startedProcessor = 0;
    bool running = false;
    bool quit = false;
    std::thread thread;
};
} // namespace

int main(int argc, char** argv)
{
    double maxSeconds = 10;
    size_t maxMegabytes = 2048;
    const char* corpusArgument = nullptr;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i)
    {
        if (std::strcmp(argv[i], "--max-seconds") == 0 && i + 1 < argc)
            maxSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--max-rss-mb") == 0 && i + 1 < argc)
            maxMegabytes = (size_t) std::atol(argv[++i]);
        else if (corpusArgument == nullptr && argv[i][0] != '-')
            corpusArgument = argv[i];
        else
            understood = false;
    }
    if (! understood || corpusArgument == nullptr || maxSeconds <= 0 || maxMegabytes == 0)
    {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER [--max-seconds S] [--max-rss-mb MB]\n", argv[0]);
        return 2;
    }
    const auto scratch = fuzz::prepareProcess();
    Watchdog watchdog(maxSeconds, maxMegabytes);

    const juce::File corpus(juce::File::getCurrentWorkingDirectory().getChildFile(corpusArgument));
    int missing = 0;
    for (const auto& target : fuzz::targets())
    {
        const auto folder = corpus.getChildFile(target.name);
        const auto inputs = folder.findChildFiles(juce::File::findFiles, false);
        if (inputs.isEmpty())
        {
            std::fprintf(stderr, "%s: no seed inputs in %s\n", target.name, folder.getFullPathName().toRawUTF8());
            ++missing;
            continue;
        }
        for (const auto& input : inputs)
        {
            juce::MemoryBlock bytes;
            if (! input.loadFileAsData(bytes))
            {
                ++missing;
                continue;
            }
            watchdog.begin(juce::String(target.name) + "/" + input.getFileName());
            target.run(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
            watchdog.end();
        }
        std::printf("%s: %d inputs\n", target.name, inputs.size());
    }
    scratch.deleteRecursively();
    // As the application does when it ends: the singletons the targets made go first, then the
    // message thread's manager.
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return missing == 0 ? 0 : 1;
}
