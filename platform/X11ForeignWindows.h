#pragma once

namespace platform
{
// The windows of another program that the application started (the desktop's file chooser),
// found by the process id they carry (_NET_WM_PID) among the windows the window manager manages
// (without one, the top-level windows). Both false when that program has no window there yet.

// Makes each that belongs to no window yet transient for the given X window (WM_TRANSIENT_FOR),
// so that the window manager keeps it above that window, as if the program had been told.
bool attachWindowsOfProcess(int processId, unsigned long ownerWindow);

// Asks the window manager to bring them to the front and give them the focus, as a click on a
// window that a dialog blocks brings the dialog up.
bool activateWindowsOfProcess(int processId);
} // namespace platform
