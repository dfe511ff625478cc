#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// The class (WM_CLASS name and class) by which desktops group the application's windows, pin it
// to a panel and find its launcher entry.
inline constexpr const char* applicationWindowClass = "sorvatone-patch-archive";

// Gives the peer's X window the class. The framework uses the application's display name, which
// holds blanks. Call before the window is first shown.
void setX11WindowClass(juce::ComponentPeer& peer, const char* windowClass);

// Tells the window manager that the peer's window belongs to the owner's (WM_TRANSIENT_FOR: kept
// above it, minimised with it, no taskbar entry of its own) and, for a dialog, that it is one
// (_NET_WM_WINDOW_TYPE_DIALOG). Call before the window is first shown.
void setX11Owner(juce::ComponentPeer& peer, juce::ComponentPeer* owner, bool isDialog);

// The application's window that a window opened now belongs to: the top modal window, else the
// active one, else the application's window that belongs to no other (else any of its windows on
// the desktop); nullptr when none.
juce::ComponentPeer* findOwnerForNewWindow(const juce::Component* newWindow);

// What a window of the application is to the window manager.
enum class WindowRole
{
    ownWindow,   // a window of its own (the debug window)
    ownedWindow, // belongs to the window it is opened from (the preset window)
    dialog,      // a dialog of the window it blocks
};

// Gives the new native window of the window the application's class and, by its role, its
// owner and type. For a window's createNewPeer, before it is first shown.
void describeToWindowManager(juce::ComponentPeer& peer, const juce::Component& window, WindowRole role);
} // namespace platform
