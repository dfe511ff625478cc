#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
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
// that is not the user's own and private. The folder is opened once and checked on that
// descriptor, and the lock and the socket are reached through it, so that a folder swapped in
// under the same name meanwhile is never used. Each end checks that the other is the same user.
// (The framework's own mechanism on Linux is machine-wide and forwards nothing.)
class SingleInstance
{
public:
    using List = std::vector<std::string>;

    // What became of a list sent to the running instance.
    enum class Delivery
    {
        taken,      // confirmed: it will be opened
        refused,    // the running instance is ending and takes nothing more
        notAnswered // nobody of this user answered within the bound
    };

    // What a start is, once it has tried to be the running instance or to hand its list over.
    enum class Start
    {
        running,    // this process is the running instance now (or runs alone)
        handedOver, // the running instance took the list
        notAnswered // it could not be handed over within the bound
    };

    // name: the lock's and the socket's file name stem. folder: where they live; it is used only
    // when it is a folder (not a link) of this user's, with no access for anyone else.
    explicit SingleInstance(const juce::String& name, const juce::File& folder = getRuntimeFolder());
    // Stops listening; a list that arrives afterwards is dropped.
    ~SingleInstance();

    // True when this process is now the running instance (it then listens, and calls onHandOver
    // for each list handed over). False when another instance holds the lock. Where no lock can
    // be had at all (no usable folder), this process runs alone: true.
    bool acquire();

    // From a later start: delivers the list (any bytes but zero in each string) to the running
    // instance, retrying while it is still starting. Taken once the running instance has
    // confirmed it; otherwise (not within the bound, or a peer of another user) the running
    // instance drops the list.
    Delivery sendToRunningInstance(const List& list, int timeoutMs = 5000);

    // acquire(), else the hand-over of the list, within one bound. A running instance that is
    // ending refuses the list: its lock is tried again, and the list handed over again, until
    // this start runs in its place or the bound ends.
    Start startOrHandOver(const List& list, int timeoutMs = 5000);

    // Called on the message thread with each list another start hands over. Every list it is
    // called with was confirmed to its sender as taken.
    std::function<void(const List&)> onHandOver;

    // Message thread, in the running instance, as it decides to end: from now on every list is
    // refused. False (and nothing changes) when a list was confirmed but has not reached
    // onHandOver yet: it was handed over after the decision began and must be opened.
    bool stopTaking();
    // As stopTaking(), whatever is on its way (the application ends at once).
    void stopTakingAnyway();

    // $XDG_RUNTIME_DIR when it is a folder of this user's, private and not a link; else
    // <temp>/<stem>-<uid>, created private to the user; an invalid File when neither is usable.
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
    struct Gate;

    juce::String lockName;
    juce::String socketName;
    // The folder, opened once and checked; -1 when it is not usable.
    int folderDescriptor = -1;
    int lockDescriptor = -1;
    std::shared_ptr<Gate> gate;
    std::unique_ptr<Listener> listener;

    // The socket's path through this process's descriptor of the folder.
    std::string socketAddressPath() const;
    // What one try came to.
    enum class Attempt
    {
        taken,
        refused,
        nobodyListening,  // no connection was made
        anotherUser,      // another user's process listens: nothing was sent
        closedUnanswered, // the running instance closed the connection without an answer
        unanswered        // no answer within the deadline
    };
    // One try: connect, check the peer, send, await the answer until the deadline.
    Attempt deliver(const List& list, std::chrono::steady_clock::time_point deadline);

    JUCE_DECLARE_NON_COPYABLE(SingleInstance)
};
} // namespace platform
