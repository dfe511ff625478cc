#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The application's 512 x 512 picture, from which the build makes the desktop's icons for the
// install. Loaded once through the image cache; an invalid image when the build carries none.
juce::Image applicationIcon();

// The same picture at the size the main and preset windows give the window manager (64 x 64),
// made at build time; an invalid image when the build carries none.
juce::Image windowIcon();
} // namespace ui
