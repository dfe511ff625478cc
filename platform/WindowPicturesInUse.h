#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Keeps the picture buffer of every window of the application in use.
//
// The framework frees a window's picture buffer after three seconds without a paint, and its
// first paint after that sends the window's unchanged geometry to the window system again. A
// window manager answers with a synthetic configure event, as the window-manager conventions
// require, and the framework takes every configure event of a titled window for a drag of its
// title bar: it closes the popup over the window. A click that opens a popup (a menu title, a
// combo box, a right-click) repaints what it pressed at once, so after a quiet spell the answer
// arrived while the new popup was open, and closed it. With the buffers kept, no geometry is sent.
//
// It touches the buffers on every vertical-blank tick of the window it is given; the framework
// drives those ticks from a timer per native window that runs whether or not anything is drawn,
// so the application wakes no more often than it does anyway. The price is the buffers' memory,
// held while the windows stay. Message thread only.
class WindowPicturesInUse
{
public:
    // The window must outlive this.
    explicit WindowPicturesInUse(juce::Component& window);

private:
    juce::VBlankAttachment ticks;
};
} // namespace platform
