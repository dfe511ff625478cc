#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{
// The scale the desktop asks of its programs, found as GTK programs find it: GDK_SCALE when it
// holds a positive number, else Xft.dpi of the X resources (the RESOURCE_MANAGER text) over 96;
// nothing when neither says anything usable. An empty gdkScale is an unset one.
std::optional<double> desktopScaleFrom(const juce::String& gdkScale, const juce::String& xResources);

// Makes the application's windows follow that scale (on top of what the framework found itself
// from the screens). Call on the message thread before the first window is made.
void followDesktopScale();
} // namespace platform
