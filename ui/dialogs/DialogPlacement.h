#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The window that a dialog opened now belongs to: the window it blocks (a dialog of a dialog, the
// tuning editor), else the active window (the preset window, say), else the main window; the
// same that the window manager is told (platform::findOwnerForNewWindow). nullptr when none is
// on the screen.
juce::Component* findDialogOwner(const juce::Component& dialog);

// Centres the dialog, at its present size, over the window it belongs to, within that window's
// display; on the screen when it belongs to none. For every dialog of the application, before it
// is shown: a dialog that opens away from its window is missed, or read as another program's.
void centreOverOwner(juce::TopLevelWindow& dialog);
} // namespace ui
