// Adjusts a window's X geometry in two ways. setX11SizeLimits merges the framework's minimum and
// maximum sizes into the window's existing WM_NORMAL_HINTS, converted to display pixels, and
// writes only when something changed. moveX11WindowClearOfItsFrame asks a window manager that
// supports it for the frame's extents and waits up to the given time for _NET_FRAME_EXTENTS to
// appear. It then moves the window left and up by the left and top extents, never below 0. The X
// lock is taken per step and released while waiting, so other threads can use the connection
// between polls.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11WindowGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace platform
{
namespace
{
::Display* currentDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

// The fields of WM_NORMAL_HINTS in the order of the X protocol, the first nine of eighteen.
enum SizeHintField
{
    hintFlags,
    // Fields 1 to 4, the position and size, are not named; they are kept as read.
    minimumWidth = 5,
    minimumHeight,
    maximumWidth,
    maximumHeight,
    // The property's full length in 32-bit items, which is also the length read and written.
    sizeHintFieldCount = 18
};

// With a scale of 1.5, a size of 400 gives 600 and 333 gives 499.5, rounded to 500. A size of 0
// becomes 1 pixel, and the framework's largest limit becomes 32767.
long toDisplayPixels(int size, double scale)
{
    // The framework's largest limit (0x3fffffff) would overflow an X size.
    return std::lround(juce::jlimit(1.0, 32767.0, size * scale));
}

bool windowManagerAnswersFrameRequests(::Display* display, Atom request)
{
    auto* x = juce::X11Symbols::getInstance();
    const auto root = x->xRootWindow(display, x->xDefaultScreen(display));
    const Atom supported = x->xInternAtom(display, "_NET_SUPPORTED", True);
    if (supported == None)
        return false;
    // Only the first 4096 supported atoms are searched.
    juce::XWindowSystemUtilities::GetXProperty property(display, root, supported, 0, 4096, false, XA_ATOM);
    if (! property.success || property.actualFormat != 32 || property.data == nullptr)
        return false;
    const auto* atoms = reinterpret_cast<const unsigned long*>(property.data);
    return std::find(atoms, atoms + property.numItems, request) != atoms + property.numItems;
}

// Left, right, top and bottom, when the window has them.
std::optional<std::array<long, 4>> frameExtents(::Display* display, ::Window window, Atom extents)
{
    // Four CARDINALs, which Xlib hands over as longs, hence the copy of four longs.
    juce::XWindowSystemUtilities::GetXProperty property(display, window, extents, 0, 4, false, XA_CARDINAL);
    if (! property.success || property.actualFormat != 32 || property.numItems != 4 || property.data == nullptr)
        return std::nullopt;
    std::array<long, 4> values {};
    std::memcpy(values.data(), property.data, sizeof(long) * 4);
    return values;
}
} // namespace

void setX11SizeLimits(juce::ComponentPeer& peer, const juce::ComponentBoundsConstrainer& limits)
{
    ::Display* display = currentDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return;

    // What the framework wrote (the position and size it asks for) stays.
    std::array<long, sizeHintFieldCount> fields {};
    // Held across both the read and the write of the hints.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    {
        juce::XWindowSystemUtilities::GetXProperty property(display, window, XA_WM_NORMAL_HINTS, 0, sizeHintFieldCount,
                                                            false, XA_WM_SIZE_HINTS);
        // A missing or malformed property leaves every field 0, so only the limits and their flags
        // are written.
        if (property.success && property.actualFormat == 32 && property.data != nullptr)
            std::memcpy(fields.data(), property.data,
                        sizeof(long) * juce::jmin((unsigned long) sizeHintFieldCount, property.numItems));
    }

    // The framework's scale times the screen's, for example 1.25 × 2 = 2.5.
    const double scale = juce::Desktop::getInstance().getGlobalScaleFactor() * peer.getPlatformScaleFactor();
    auto wanted = fields;
    wanted[minimumWidth] = toDisplayPixels(limits.getMinimumWidth(), scale);
    wanted[minimumHeight] = toDisplayPixels(limits.getMinimumHeight(), scale);
    wanted[maximumWidth] = toDisplayPixels(limits.getMaximumWidth(), scale);
    wanted[maximumHeight] = toDisplayPixels(limits.getMaximumHeight(), scale);
    // OR keeps the flags already set for the other fields.
    wanted[hintFlags] |= PMinSize | PMaxSize;
    // Called at every move: a window manager reads the hints again at every change.
    if (wanted == fields)
        return;
    // PropModeReplace writes all eighteen fields, so the unchanged ones are written back as read.
    juce::X11Symbols::getInstance()->xChangeProperty(display, window, XA_WM_NORMAL_HINTS, XA_WM_SIZE_HINTS, 32,
                                                     PropModeReplace,
                                                     reinterpret_cast<const unsigned char*>(wanted.data()), sizeHintFieldCount);
}

void moveX11WindowClearOfItsFrame(juce::ComponentPeer& peer, int longestWaitMs)
{
    ::Display* display = currentDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return;
    auto* x = juce::X11Symbols::getInstance();

    Atom extentsAtom = None;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        const Atom request = x->xInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        extentsAtom = x->xInternAtom(display, "_NET_FRAME_EXTENTS", False);
        // Only a window manager that lists _NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED is asked;
        // otherwise the window is left where it is.
        if (! windowManagerAnswersFrameRequests(display, request))
            return;

        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = request;
        event.xclient.format = 32;
        const auto root = x->xRootWindow(display, x->xDefaultScreen(display));
        // Sent to the root with the redirect and notify masks; the message's data fields stay
        // zero.
        x->xSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        // Flushed before the lock is released and the wait begins.
        x->xFlush(display);
    }

    std::optional<std::array<long, 4>> frame;
    // The property is tried once before the deadline is checked, so a wait of 0 still takes
    // extents that are already there.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) longestWaitMs;
    for (;;)
    {
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            frame = frameExtents(display, window, extentsAtom);
        }
        if (frame.has_value() || juce::Time::getMillisecondCounter() >= end)
            break;
        juce::Thread::sleep(1);
    }
    // With no extents within the wait, the window stays where it is.
    if (! frame.has_value())
        return;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window root = 0;
    int left = 0, top = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // If the geometry cannot be read, the window is not moved.
    if (x->xGetGeometry(display, window, &root, &left, &top, &width, &height, &border, &depth) == 0)
        return;
    // The frame stays on the screen: a window saved at its top edge opens a frame lower, once.
    const auto [frameLeft, frameRight, frameTop, frameBottom] = *frame;
    juce::ignoreUnused(frameRight, frameBottom);
    // A window at (100, 50) with a left extent of 4 and a top extent of 30 moves to (96, 20). One
    // at (0, 10) stays at (0, 0), because both coordinates are clamped at 0. Width and height are
    // unchanged.
    x->xMoveResizeWindow(display, window, juce::jmax(0, left - (int) frameLeft), juce::jmax(0, top - (int) frameTop),
                         width, height);
}
} // namespace platform
