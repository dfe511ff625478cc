#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
// One running instance per user. The first start holds a lock file and listens on a local socket
// beside it; a later start finds the lock taken and hands a list of byte strings (its arguments)
// over the socket to the running one, which receives it on its message thread. Both live in
// $XDG_RUNTIME_DIR, or in a private folder of the user's own inside the temporary folder when
// that is unset. (The framework's own mechanism on Linux is machine-wide and forwards nothing.)
class SingleInstance
{
public:
    using List = std::vector<std::string>;

    // name: the lock's and the socket's file name stem. folder: where they live.
    explicit SingleInstance(const juce::String& name, const juce::File& folder = getRuntimeFolder());
    // Stops listening; a list that arrives afterwards is dropped.
    ~SingleInstance();

    // True when this process is now the running instance (it then listens, and calls onHandOver
    // for each list handed over). False when another instance holds the lock. Where no lock can
    // be had at all (no usable folder), this process runs alone: true.
    bool acquire();

    // From a later start: delivers the list (any bytes but zero in each string) to the running
    // instance, retrying while it is still starting. True once the running instance has confirmed
    // it; false when that did not happen within the bound (a stopped instance never holds a later
    // start longer), and then the running instance drops the list.
    bool sendToRunningInstance(const List& list, int timeoutMs = 5000);

    // Called on the message thread with each list another start hands over.
    std::function<void(const List&)> onHandOver;

    // $XDG_RUNTIME_DIR when it names a folder; else <temp>/<stem>-<uid>, created private to the
    // user; an invalid File when neither is safe to use.
    static juce::File getRuntimeFolder();

    // The instance's name on an X display: one instance per user and display (":0" and ":0.0"
    // are one display; characters other than letters, digits, "." and "-" become "_").
    static juce::String nameForDisplay(const juce::String& name, const char* display);

    // The bytes on the socket: a header line, then each string as "<decimal length>:<bytes>,".
    static std::string frame(const List& list);
    // The list of a whole message; false for anything else (a wrong header or length, a string
    // holding a zero, bytes after the last string).
    static bool unframe(const std::string& message, List& list);

private:
    class Listener;

    juce::File lockFile;
    juce::File socketFile;
    // Where the socket's path is too long for a socket address, it is reached through this
    // descriptor of its folder.
    int folderDescriptor = -1;
    int lockDescriptor = -1;
    std::unique_ptr<Listener> listener;

    std::string socketAddressPath() const;

    JUCE_DECLARE_NON_COPYABLE(SingleInstance)
};
} // namespace platform
