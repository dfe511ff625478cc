#pragma once

namespace platform
{
// Asks the window manager to bring the windows of another program, found by the process id
// they carry (_NET_WM_PID), to the front and give them the focus, as a click on a window that a
// dialog blocks brings the dialog up. False when that program has no window on the screen.
bool activateWindowsOfProcess(int processId);
} // namespace platform
