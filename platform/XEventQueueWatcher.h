#pragma once

#include <juce_events/juce_events.h>

namespace platform
{
// Hands the framework the X events that wait in the X library's own queue.
//
// The framework reads X events only when the X connection becomes readable. Some of its own calls
// (the check for finished shared-memory paints, for one) read whatever the server sent into the
// X library's queue on the way, and the connection is then not readable again until the next
// event arrives. After a modal dialog closes (a question, a file chooser, an exchange's progress
// dialog) the main window's expose events are often among them: the dialog's picture stayed on
// the window until the user moved the mouse. This watcher looks at the queue a few times a second
// without reading from the connection and, when events wait there, runs the framework's own
// handler for them. Message thread only; does nothing without an X connection.
//
// Ten looks a second: a closed dialog's picture goes within a tenth of a second, and an idle
// application wakes no more often than the framework's own mouse polling does (at 25 a second
// the watcher alone made an idle window with an alert cost half as much again as an empty one).
class XEventQueueWatcher : private juce::Timer
{
public:
    static constexpr int intervalMs = 100;

    XEventQueueWatcher();
    ~XEventQueueWatcher() override;

private:
    void timerCallback() override;
};
} // namespace platform
