#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace platform
{
// One running instance per user. The first start holds a lock file and listens on a local socket
// beside it; a later start finds the lock taken and hands its command line over the socket to
// the running one, which receives it on its message thread. Both live in $XDG_RUNTIME_DIR, or in
// a private folder of the user's own inside the temporary folder when that is unset.
// (The framework's own mechanism on Linux is machine-wide and forwards nothing.)
class SingleInstance
{
public:
    // name: the lock's and the socket's file name stem. folder: where they live.
    explicit SingleInstance(const juce::String& name, const juce::File& folder = getRuntimeFolder());
    // Stops listening; a line that arrives afterwards is dropped.
    ~SingleInstance();

    // True when this process is now the running instance (it then listens, and calls
    // onCommandLine for each line handed over). False when another instance holds the lock.
    // Where no lock can be had at all (no usable folder), this process runs alone: true.
    bool acquire();

    // From a later start: delivers the line to the running instance, retrying while it is still
    // starting. False when it could not be delivered within the bound.
    bool sendToRunningInstance(const juce::String& commandLine, int timeoutMs = 3000);

    // Called on the message thread with each command line another start hands over.
    std::function<void(const juce::String&)> onCommandLine;

    // $XDG_RUNTIME_DIR when it names a folder; else <temp>/<stem>-<uid>, created private to the
    // user; an invalid File when neither is safe to use.
    static juce::File getRuntimeFolder();

    // The instance's name on an X display: one instance per user and display (":0" and ":0.0"
    // are one display; characters other than letters, digits, "." and "-" become "_").
    static juce::String nameForDisplay(const juce::String& name, const char* display);

private:
    class Listener;

    juce::File lockFile;
    juce::File socketFile;
    int lockDescriptor = -1;
    std::unique_ptr<Listener> listener;

    JUCE_DECLARE_NON_COPYABLE(SingleInstance)
};
} // namespace platform
