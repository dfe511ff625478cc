#pragma once

namespace juce
{
class ComponentPeer;
}

namespace platform
{
// Sends the window system the requests still waiting in this process's buffer. A finished paint
// is handed over only as such a request, and the buffer is otherwise sent when the message loop
// next talks to the window system, which can be long after the paint when the message thread
// turns to other work first.
void flushWindowSystem();

// Paints at once what each window has due for repainting and hands the pictures to the window
// system, instead of at the framework's next frame, up to a frame later. A window whose last
// picture the window system has not taken yet is left to that frame.
void paintDueRepaintsNow();

// Hands the framework the events already read into the X library's own queue (see
// XEventQueueWatcher); reads nothing from the connection and sends nothing.
void handOverQueuedEvents();

// Waits until the window system has carried out every request sent so far (a window closed,
// for example) and hands the framework the events that came of them: the exposures of what a
// closed window uncovered then join the repaint already due, where they would otherwise arrive
// a frame later and paint the same area a second time. One round trip to the window system.
void takeEventsOfSentRequests();

// Whether the window system shows the peer's window now, after carrying out every request sent
// so far: a window manager maps a window only once it has handled the request to show it, and a
// picture painted before then is thrown away. One round trip to the window system.
bool isViewable(juce::ComponentPeer& peer);

// Waits until the window system shows the peer's window (isViewable), at most the given time;
// whether it does. Without a window manager that is at once. For a window just shown, before the
// message loop runs again: a window manager frames a new window before it shows it, and the
// framework reads the window's place at each of its events; read in between, that place can be
// the top-left corner of the screen, and the framework's first paint then moves the window there
// for good.
bool waitUntilViewable(juce::ComponentPeer& peer, int longestWaitMs);
} // namespace platform
