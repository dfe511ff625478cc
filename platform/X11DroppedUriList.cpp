#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11DroppedUriList.h"

#include "platform/X11OwnConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
namespace
{
// What the framework names the property it asks the dragging program to answer into.
constexpr const char* answerProperty = "JXSelectionWindowProperty";
constexpr long largestList = 1000000;
} // namespace

std::optional<std::string> readDroppedUriList(unsigned long window, bool take)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* shared = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (shared == nullptr || window == 0)
        return std::nullopt;
    const X11OwnConnection connection(shared);
    ::Display* display = connection.display;
    // Without a look at the list nothing of it is taken.
    if (display == nullptr)
        return std::string();

    auto& x = *juce::X11Symbols::getInstance();
    const Atom property = x.xInternAtom(display, answerProperty, True);
    if (property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = x.xGetWindowProperty(display, (::Window) window, property, 0, largestList / 4, take ? True : False,
                                            AnyPropertyType, &type, &format, &count, &left, &data);
    std::optional<std::string> list;
    if (status == Success && type != None)
    {
        list.emplace();
        if (type == x.xInternAtom(display, "text/uri-list", False) && format == 8 && left == 0 && data != nullptr)
            list->assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr)
        x.xFree(data);
    // The server removes the property only when the read took the whole of it.
    if (take && left > 0)
        x.xDeleteProperty(display, (::Window) window, property);
    return list;
}
} // namespace platform
