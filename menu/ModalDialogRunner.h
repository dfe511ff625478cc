#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
// Neither of these refuses: whether a dialog may open at all is decided by the command's enabling
// rule. Opened from inside another modal dialog, they leave that dialog's state set afterwards.

// Shows the content (not owned) through the dialog seam with the modal state set around it;
// returns the code the content ended the dialog with (0 for Escape or the close button).
int runModalContent(const juce::String& title, juce::Component& content);

// The seam's chooser for one existing file with the modal state set around it; the default File
// when cancelled. patterns: wildcards separated by ";".
juce::File chooseFileToOpenModally(const juce::String& title, const juce::String& patterns);
} // namespace x52718_menu
