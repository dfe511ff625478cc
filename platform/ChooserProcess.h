#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <optional>

namespace platform
{
// A program that answers on its output and then ends, such as the desktop's file chooser, run
// beside the message loop. It never outlives the application, however the application ends (it is
// killed when its parent goes, a crash included), inherits none of the application's files but
// its error output, and is reaped once it ends. Message thread only.
class ChooserProcess : private juce::Timer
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
    ~ChooserProcess() override;

    // False when no process could be made; onFinished is then never called.
    bool hasStarted() const { return processId > 0; }

    int getProcessId() const { return processId; }

private:
    void readOutput();
    void checkEnded();
    void timerCallback() override;
    void stopWatching();

    Finished onFinished;
    int processId = -1;
    bool reaped = false;
    int outputPipe = -1;
    // Readable once the process has ended, where the kernel offers one; else the timer looks.
    int processHandle = -1;
    juce::MemoryBlock output;

    JUCE_DECLARE_NON_COPYABLE(ChooserProcess)
};
} // namespace platform
