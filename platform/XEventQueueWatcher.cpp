/*
 * Hooks the framework's queue hand-over onto each vertical-blank tick of the given window.
 */
#include "platform/XEventQueueWatcher.h"

#include "platform/WindowSystemFlush.h"

namespace platform
{
XEventQueueWatcher::XEventQueueWatcher(juce::Component& window)
    : ticks(&window, [] { handOverQueuedEvents(); })
{
}
} // namespace platform
