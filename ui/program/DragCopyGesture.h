#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Whether a drop copies (programs in the list, one favourite onto another) instead of moving or
// swapping: Alt held, or Ctrl as in Linux file managers, since many Linux desktops take Alt+drag
// for moving the window and the drag never reaches the application.
inline bool isCopyDrag(const juce::ModifierKeys& modifiers = juce::ModifierKeys::getCurrentModifiers())
{
    return modifiers.isAltDown() || modifiers.isCtrlDown();
}
} // namespace ui
