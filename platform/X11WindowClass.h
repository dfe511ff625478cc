#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Gives the peer's X window the class (WM_CLASS name and class) by which desktops group its
// windows, pin it to a panel and find its launcher entry. The framework uses the application's
// display name, which holds blanks. Call before the window is first shown.
void setX11WindowClass(juce::ComponentPeer& peer, const char* windowClass);
} // namespace platform
