#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <optional>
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
    // What the program wrote to its output when it ended with status 0; none when it ended
    // otherwise or could not be run.
    using Finished = std::function<void(std::optional<juce::String> output)>;

    // Starts the program (arguments: its path, then each argument as it stands) in the folder.
    // onFinished is called from the message loop once, after the program has ended, unless this
    // object is destroyed first.
    ChooserProcess(const juce::StringArray& arguments, const juce::File& folder, Finished onFinished);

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
