#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Tells the window manager the size limits of the peer's window (WM_NORMAL_HINTS), from limits
// in the window's own units, for its inside and in the display's pixels, as the window manager
// counts them. The framework writes these hints itself from the peer's constrainer, but without
// the scale that the application sets for the desktop and less the frame: a window limited to
// 840 wide got 838 display pixels, two short at scale 1 and half of what it needs at scale 2. A
// window that uses this keeps its peer without a constrainer, so that the framework's hints do
// not replace these.
void setX11SizeLimits(juce::ComponentPeer& peer, const juce::ComponentBoundsConstrainer& limits);

// For a window not yet shown: moves it up and left by the frame that the window manager will
// give it, so that its inside, not its frame, lands where the framework placed it. A window
// manager puts a new window's frame at the window's position; the framework means the position
// of the inside and takes the frame into account only once it knows it, after the window is
// shown. The frame is asked of the window manager (_NET_REQUEST_FRAME_EXTENTS), waiting at most
// the given time; without a window manager that answers, the window stays where it is. The
// framework must not read the window's place before the window manager has placed it (see
// waitUntilViewable), for it would take the moved place for the window's own.
void moveX11WindowClearOfItsFrame(juce::ComponentPeer& peer, int longestWaitMs);
} // namespace platform
