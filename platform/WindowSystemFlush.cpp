// Lets the message thread push the X connection's traffic along outside the framework's own loop:
// it sends buffered requests, paints due repaints and sends them, hands already-queued events to
// the framework's handler for the connection, and polls whether a window is shown. Each function
// first finds the framework's display and does nothing, or returns false, when no window system
// exists yet. Every X call runs under the framework's X lock, and handOverEvents lets go of that
// lock before the event handler runs.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/WindowSystemFlush.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace platform
{
namespace
{
::Display* windowSystemDisplay()
{
    // getInstanceWithoutCreating returns null before the framework has made its window system, so
    // nothing here creates one.
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

// Hands the framework the events waiting in the X library's queue, after waitForRequests has
// had the server carry out everything sent so far (its events then wait there too).
void handOverEvents(bool waitForRequests)
{
    ::Display* display = windowSystemDisplay();
    if (display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    int waiting = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // False keeps the server's answers and events in the queue instead of discarding them, so
        // the count below includes them.
        if (waitForRequests)
            x->xSync(display, False);
        // Looks only at what was read already; reads nothing more and sends nothing.
        waiting = x->xEventsQueued(display, QueuedAlready);
    }
    // The loop's handler for the connection's descriptor is run as if that descriptor had become
    // readable, and only when something waits.
    if (waiting > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x->xConnectionNumber(display));
}
} // namespace

void flushWindowSystem()
{
    ::Display* display = windowSystemDisplay();
    if (display == nullptr)
        return;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xFlush(display);
}

void paintDueRepaintsNow()
{
    // Walks the peers from the last index down to 0, skipping any index that yields no peer.
    for (int index = juce::ComponentPeer::getNumPeers(); --index >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer(index))
            peer->performAnyPendingRepaintsNow();
    flushWindowSystem();
}

void handOverQueuedEvents()
{
    handOverEvents(false);
}

void takeEventsOfSentRequests()
{
    handOverEvents(true);
}

bool isViewable(juce::ComponentPeer& peer)
{
    ::Display* display = windowSystemDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    return juce::X11Symbols::getInstance()->xGetWindowAttributes(display, window, &attributes) != 0
        && attributes.map_state == IsViewable;
}

bool waitUntilViewable(juce::ComponentPeer& peer, int longestWaitMs)
{
    // isViewable is tried before the deadline is checked, so a wait of 0 still reports true for a
    // window that is already shown.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) longestWaitMs;
    while (! isViewable(peer))
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        // One millisecond between round trips keeps the poll from spinning.
        juce::Thread::sleep(1);
    }
    return true;
}
} // namespace platform
