#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Hands the framework the X events that wait in the X library's own queue.
//
// The framework reads X events only when the X connection becomes readable. Some of its own calls
// (the check for finished shared-memory paints, the tooltip's look at the mouse) read whatever the
// server sent into the X library's queue on the way, and the connection is then not readable
// again until the next event arrives. After a modal dialog closes (a question, a file chooser, an
// exchange's progress dialog) the main window's expose events are often among them: the dialog's
// picture stayed on the window until the user moved the mouse. This watcher looks at the queue
// without reading from the connection and, when events wait there, runs the framework's own
// handler for them. Message thread only; does nothing without an X connection.
//
// It looks on every vertical-blank tick of the window it is given. The framework drives those
// ticks from a timer per native window that runs whether or not anything is drawn, so the looks
// wake the application no more often than it wakes anyway, and a closed dialog's picture goes
// within one display frame.
class XEventQueueWatcher
{
public:
    // The window must outlive the watcher.
    explicit XEventQueueWatcher(juce::Component& window);

private:
    // Each tick hands over what waits (platform::handOverQueuedEvents).
    juce::VBlankAttachment ticks;
};
} // namespace platform
