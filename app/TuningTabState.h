#pragma once

#include <juce_core/juce_core.h>

// 1 while the microtuning tab is the current tab of the main window. Tunings are sent live to
// the instrument only then. The tuning editor sets it when its tab comes to the front, the
// program list clears it when the library tab does. Message thread only.
extern juce::uint8 tuningTabShown;
