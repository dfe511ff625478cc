#pragma once

// For units that switch the framework's X11 headers on (JUCE_GUI_BASICS_INCLUDE_XHEADERS) first.
#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// A connection of its own to the framework's display, closed (with every window made on it) on
// each path. A request on the framework's connection would read ahead the events that wait there
// and hold them in the X library, where the framework's event loop does not look until the next
// one arrives.
struct X11OwnConnection
{
    explicit X11OwnConnection(::Display* shared)
        : display(shared != nullptr ? juce::X11Symbols::getInstance()->xOpenDisplay(DisplayString(shared)) : nullptr) {}
    ~X11OwnConnection()
    {
        if (display != nullptr)
            juce::X11Symbols::getInstance()->xCloseDisplay(display);
    }
    X11OwnConnection(const X11OwnConnection&) = delete;
    X11OwnConnection& operator=(const X11OwnConnection&) = delete;

    ::Display* const display;
};
} // namespace platform
