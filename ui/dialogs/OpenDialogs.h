#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// What the user has open over the main window: a dialog, a file chooser, a menu, a text box being
// edited (the framework's label is modal meanwhile) or an exchange with the instrument. Message
// thread only.
class OpenDialogs
{
public:
    static bool anyOpen();

    // Ends the topmost of them as its own Cancel ends it: Escape for a dialog, a menu, a text box
    // being edited (its unfinished text is discarded) and the application's own chooser (an
    // exchange's progress dialog cancels the exchange as its Cancel button does, or closes once
    // the exchange has ended), the desktop's chooser as a cancel. Its modal loop returns a moment
    // later. Nothing while none is on the screen.
    static void closeTopmost();
};
} // namespace ui
