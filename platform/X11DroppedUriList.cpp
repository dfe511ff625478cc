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

struct PropertyList
{
    // Whether the window holds the property at all.
    bool held = false;
    // The list, when the property holds a whole text/uri-list of 8-bit items.
    std::optional<std::string> list;
};

PropertyList readProperty(::Display* display, ::Window window, Atom property, bool take)
{
    auto& x = *juce::X11Symbols::getInstance();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = x.xGetWindowProperty(display, window, property, 0, largestList / 4, take ? True : False,
                                            AnyPropertyType, &type, &format, &count, &left, &data);
    PropertyList read;
    read.held = status == Success && type != None;
    if (read.held && type == x.xInternAtom(display, "text/uri-list", False) && format == 8 && left == 0 && data != nullptr)
        read.list.emplace(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        x.xFree(data);
    // The server removes the property only when the read took the whole of it.
    if (take && left > 0)
        x.xDeleteProperty(display, window, property);
    return read;
}

// The names the framework hands on for a list, made by its own steps (the X11 drop's
// handleDragAndDropSelection): only compared, never taken as names.
juce::StringArray frameworkNamesOf(const std::string& list)
{
    juce::StringArray lines, names;
    lines.addLines(juce::String::fromUTF8(list.data(), (int) list.size()));
    for (const auto& line : lines)
        names.add(juce::URL::removeEscapeChars(line.replace("+", "%2B").replace("file://", juce::String(), true)));
    names.trim();
    names.removeEmptyStrings();
    return names;
}
} // namespace

std::optional<std::string> readDroppedUriList(unsigned long window, bool take, const juce::StringArray& frameworkNames)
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
    if (const Atom asked = x.xInternAtom(display, answerProperty, True); asked != None)
        if (auto read = readProperty(display, (::Window) window, asked, take); read.held)
            return read.list.value_or(std::string());
    if (frameworkNames.isEmpty())
        return std::nullopt;

    // Another property of the window, the one the framework read its names from. The framework
    // leaves each such property on the window, so an older drop's may be there too: only a list
    // whose names are the ones handed on is this drop's.
    int count = 0;
    Atom* properties = x.xListProperties(display, (::Window) window, &count);
    std::optional<std::string> found;
    const Atom uriList = x.xInternAtom(display, "text/uri-list", False);
    for (int i = 0; i < count && ! found; ++i)
    {
        // Its type first, so that no other property (an icon, say) is read whole.
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        const int status = x.xGetWindowProperty(display, (::Window) window, properties[i], 0, 0, False, AnyPropertyType, &type,
                                                &format, &items, &left, &data);
        if (data != nullptr)
            x.xFree(data);
        if (status != Success || type != uriList)
            continue;
        if (auto read = readProperty(display, (::Window) window, properties[i], false); read.list && frameworkNamesOf(*read.list) == frameworkNames)
        {
            found = read.list;
            if (take)
                x.xDeleteProperty(display, (::Window) window, properties[i]);
        }
    }
    if (properties != nullptr)
        x.xFree(properties);
    return found;
}
} // namespace platform
