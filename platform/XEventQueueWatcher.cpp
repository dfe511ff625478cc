#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/XEventQueueWatcher.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace platform
{
XEventQueueWatcher::XEventQueueWatcher(juce::Component& window)
    : ticks(&window, [] { handOverWaitingEvents(); })
{
}

void XEventQueueWatcher::handOverWaitingEvents()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    int waiting = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // Looks only at what was read already; reads nothing and sends nothing.
        waiting = x->xEventsQueued(display, QueuedAlready);
    }
    if (waiting > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x->xConnectionNumber(display));
}
} // namespace platform
