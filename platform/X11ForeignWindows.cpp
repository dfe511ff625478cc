// Finds another process's windows by their _NET_WM_PID, taken from the window manager's client
// list or else from the root's children, and applies one action to each. The action either makes
// the window transient for an owner when it has no owner yet, or asks the window manager to
// activate it. forWindowsOfProcess holds the X lock over the whole scan and every action, then
// flushes once, so the requests are sent before it returns. Both public functions report whether
// any matching window was found, not whether the action changed anything.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11ForeignWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace platform
{
namespace
{
// The windows the window manager manages (_NET_CLIENT_LIST); without one, the top-level windows.
std::vector<::Window> clientWindows(::Display* display, ::Window root)
{
    auto* x = juce::X11Symbols::getInstance();
    std::vector<::Window> windows;
    const Atom clientList = juce::XWindowSystemUtilities::Atoms::getIfExists(display, "_NET_CLIENT_LIST");
    if (clientList != None)
    {
        // At most 4096 windows are read. Xlib hands format-32 items over as longs, hence the
        // unsigned long view.
        juce::XWindowSystemUtilities::GetXProperty property(display, root, clientList, 0, 4096, false, XA_WINDOW);
        if (property.success && property.actualFormat == 32 && property.numItems > 0)
        {
            const auto* items = reinterpret_cast<const unsigned long*>(property.data);
            windows.assign(items, items + property.numItems);
            return windows;
        }
    }
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Without a client list the root's direct children are taken as they are, and X's child array
    // is freed after copying.
    if (x->xQueryTree(display, root, &rootReturn, &parent, &children, &count) != 0 && children != nullptr)
    {
        windows.assign(children, children + count);
        x->xFree(children);
    }
    return windows;
}

bool belongsToProcess(::Display* display, ::Window window, Atom pidProperty, int processId)
{
    // A window that lacks the property, or carries a value of another length or format, does not
    // match.
    juce::XWindowSystemUtilities::GetXProperty property(display, window, pidProperty, 0, 1, false, XA_CARDINAL);
    return property.success && property.actualFormat == 32 && property.numItems == 1
        && (int) *reinterpret_cast<const unsigned long*>(property.data) == processId;
}

// Calls use(display, root, window) for each window of the process, under the X lock; false when
// there was none.
template <typename Use>
bool forWindowsOfProcess(int processId, Use&& use)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    // A process id of 0 or below is never looked up.
    if (display == nullptr || processId <= 0)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // getIfExists does not create the atom; when no program has made it, no window can carry it.
    const Atom pidProperty = juce::XWindowSystemUtilities::Atoms::getIfExists(display, "_NET_WM_PID");
    if (pidProperty == None)
        return false;
    const ::Window root = x->xRootWindow(display, x->xDefaultScreen(display));
    bool found = false;
    for (const auto window : clientWindows(display, root))
        if (belongsToProcess(display, window, pidProperty, processId))
        {
            found = true;
            use(display, root, window);
        }
    // One flush sends every request the actions queued.
    x->xFlush(display);
    return found;
}
} // namespace

bool attachWindowsOfProcess(int processId, unsigned long ownerWindow)
{
    // zenity 3.44 takes --attach but its file chooser does not use it.
    return forWindowsOfProcess(processId, [ownerWindow](::Display* display, ::Window, ::Window window) {
        juce::XWindowSystemUtilities::GetXProperty present(display, window, XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);
        // A window that is already transient for any window keeps that owner.
        if (present.success && present.numItems > 0)
            return;
        const ::Window parent = ownerWindow;
        // A format-32 property takes its items as longs, so the owner is copied into a ::Window
        // variable and passed by address.
        juce::X11Symbols::getInstance()->xChangeProperty(display, window, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace,
                                                         reinterpret_cast<const unsigned char*>(&parent), 1);
    });
}

bool activateWindowsOfProcess(int processId)
{
    // The root window is only passed through to the action, which sends its request there.
    return forWindowsOfProcess(processId, [](::Display* display, ::Window root, ::Window window) {
        // Source 2, a direct request of the user's, as the framework brings its own windows up:
        // the window manager's focus-stealing rules would refuse a program's own request.
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.send_event = True;
        event.xclient.message_type = juce::XWindowSystemUtilities::Atoms::getCreating(display, "_NET_ACTIVE_WINDOW");
        event.xclient.window = window;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        // The message goes to the root with the redirect and notify masks, as window-manager
        // requests do. The data fields other than the source stay zero from the
        // value-initialisation.
        juce::X11Symbols::getInstance()->xSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    });
}
} // namespace platform
