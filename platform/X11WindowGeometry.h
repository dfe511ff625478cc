#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Tells the window manager the size limits of the peer's window (WM_NORMAL_HINTS), from limits
// in the window's own units, for its inside and in the display's pixels, as the window manager
// counts them. The framework writes these hints itself from the peer's constrainer, but without
// the scale that the application sets for the desktop and less the frame: a window limited to
// 840 wide got 838 display pixels: two short at scale 1, half of what it needs at scale 2. A window that uses this
// keeps its peer without a constrainer, so that the framework's hints do not replace these.
void setX11SizeLimits(juce::ComponentPeer& peer, const juce::ComponentBoundsConstrainer& limits);
} // namespace platform
