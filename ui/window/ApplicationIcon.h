#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The application's 512 x 512 picture, shown by the window manager for the main and preset
// windows. Loaded once through the image cache; an invalid image when the build carries none.
juce::Image applicationIcon();

// The same picture at the size the windows give the window manager (64 x 64), made at build
// time; an invalid image when the build carries none.
juce::Image windowIcon();
} // namespace ui
