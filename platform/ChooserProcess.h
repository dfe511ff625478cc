#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace platform
{
// A program that answers on its output and then ends, such as the desktop's file chooser, run
// beside the message loop. It never outlives the application, however the application ends (it is
// killed when its parent goes, a crash included), inherits none of the application's files but
// its error output, and is reaped once it ends. Message thread only.
class ChooserProcess
{
public:
    // What is kept of its output; the rest is read and dropped, so that a program that floods
    // its output neither grows the application nor blocks.
    static constexpr size_t outputLimit = 64 * 1024;

    // How the program ended. A program that could not be run ends with status 127, as the
    // shell's does.
    struct Ending
    {
        // Ended by itself; otherwise by a signal.
        bool exited = false;
        // Its exit status, or the signal that ended it.
        int code = 0;
        // Its output as it wrote it, no more than outputLimit bytes.
        std::string output;
        // It wrote more than outputLimit bytes.
        bool outputCut = false;
    };
    using Finished = std::function<void(const Ending& ending)>;

    // Starts the program (arguments: its path, then each argument as it stands) in the folder,
    // with the application's environment and the changes given (names and values). onFinished
    // is called from the message loop once, after the program has ended, unless this object is
    // destroyed first.
    ChooserProcess(const juce::StringArray& arguments, const juce::File& folder, Finished onFinished,
                   const juce::StringPairArray& environmentChanges = {});

    // Kills the program when it still runs, and reaps it.
    ~ChooserProcess();

    // False when no process could be made; onFinished is then never called.
    bool hasStarted() const { return processId > 0; }

    int getProcessId() const { return processId; }

private:
    // The watching thread: reads the output, reaps the program and posts the outcome.
    void watch(int outputPipe, juce::WeakReference<ChooserProcess> self);

    Finished onFinished;
    int processId = -1;
    // Readable once the process has ended, where the kernel offers one.
    int processHandle = -1;
    std::atomic<bool> reaped { false };
    std::thread watcher;

    JUCE_DECLARE_WEAK_REFERENCEABLE(ChooserProcess)
    JUCE_DECLARE_NON_COPYABLE(ChooserProcess)
};
} // namespace platform
