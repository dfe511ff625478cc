#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Empty when an X server answers on the display named by DISPLAY; otherwise the reason, for the
// user's terminal. The framework itself does not survive starting without one.
juce::String checkDisplayConnection();
} // namespace platform
