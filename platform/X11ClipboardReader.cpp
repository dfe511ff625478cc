// Reads CLIPBOARD on a connection of its own and returns early when there is no owner, when the
// owner is the window to skip, or when it is the framework's own message window. Otherwise it
// makes an input-only requestor window and asks the owner to convert into a property on it. It
// then polls the connection until the matching SelectionNotify arrives or the deadline passes.
// textOfAnswer reads the property in one request. X11OwnConnection closes the display, and the
// requestor window with it, on every return.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11ClipboardReader.h"

#include "base/Utf8Text.h"
#include "platform/X11OwnConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

#include <poll.h>

namespace juce
{
extern ::Window juce_messageWindowHandle;
}

namespace platform
{
namespace
{
// Bytes. It is passed to xGetWindowProperty in 32-bit units, so 1000000 / 4 = 250000 units covers
// 1,000,000 bytes, and anything longer leaves bytes over and reads as empty.
constexpr long largestText = 1000000;

juce::X11Symbols& x()
{
    return *juce::X11Symbols::getInstance();
}

// The text in the property the owner wrote, or nothing for any answer of another kind.
juce::String textOfAnswer(::Display* display, ::Window window, Atom property, Atom utf8)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // Not deleted: deleting an INCR answer would ask its owner for the first piece.
    const int status = x().xGetWindowProperty(display, window, property, 0, largestText / 4, False, AnyPropertyType,
                                              &type, &format, &count, &left, &data);
    juce::String text;
    // An INCR answer has a type other than UTF8_STRING, so it fails here like any other type or
    // format.
    if (status == Success && type == utf8 && format == 8 && left == 0 && data != nullptr)
        data::utf8::decode(data, count, text);
    if (data != nullptr)
        x().xFree(data);
    return text;
}
} // namespace

ClipboardReading readClipboardSelection(int longestWaitMs, unsigned long ownerNotToWaitFor)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* shared = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (shared == nullptr)
        return {};

    const X11OwnConnection connection(shared);
    ::Display* display = connection.display;
    if (display == nullptr)
        return {};

    const Atom clipboard = x().xInternAtom(display, "CLIPBOARD", False);
    const ::Window owner = x().xGetSelectionOwner(display, clipboard);
    // Both cases return an empty text with silentOwner 0.
    if (owner == None || owner == ownerNotToWaitFor)
        return {};
    if (owner == juce::juce_messageWindowHandle)
        return { windowSystem->getLocalClipboardContent() };

    const Atom utf8 = x().xInternAtom(display, "UTF8_STRING", False);
    // The property name is this code's own choice; the owner writes its answer into it on the
    // requestor window.
    const Atom property = x().xInternAtom(display, "SVTN_CLIPBOARD", False);
    const ::Window requestor = x().xCreateWindow(display, x().xDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly,
                                                 nullptr, 0, nullptr);
    x().xConvertSelection(display, clipboard, utf8, property, requestor, CurrentTime);
    // Flushed so that the request reaches the server before the wait begins.
    x().xFlush(display);

    const auto deadline = juce::Time::getMillisecondCounterHiRes() + longestWaitMs;
    for (;;)
    {
        XEvent event {};
        // It does not block and takes only SelectionNotify events for the requestor, leaving any
        // other events queued.
        while (x().xCheckTypedWindowEvent(display, requestor, SelectionNotify, &event))
        {
            // Anyone may send this window events: only the answer to the request counts.
            const auto& answer = event.xselection;
            if (answer.selection != clipboard || answer.target != utf8)
                continue;
            // The owner signals a refused conversion with property None, which reads as nothing.
            if (answer.property != property)
                return {};
            return { textOfAnswer(display, requestor, property, utf8) };
        }
        // Rounded up, so that 0.3 ms left still polls for 1 ms instead of ending the loop early.
        const int remaining = (int) std::ceil(deadline - juce::Time::getMillisecondCounterHiRes());
        // The owner is handed back so that a caller can pass it as ownerNotToWaitFor on a later
        // read.
        if (remaining <= 0)
            return { {}, owner };
        // poll only waits for data on the connection; the check at the top of the next pass reads
        // it in.
        pollfd readable { x().xConnectionNumber(display), POLLIN, 0 };
        ::poll(&readable, 1, remaining);
    }
}
} // namespace platform
