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

// Shows the dialog and waits until the window manager has put it on the screen, a second at the
// most, so that the framework does not take a place read meanwhile for the dialog's own
// (platform::waitUntilViewable): the dialog then opened in the top-left corner of the screen.
void showPlaced(juce::TopLevelWindow& dialog);
} // namespace ui
