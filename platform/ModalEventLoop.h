#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Runs the message loop until the component (made modal here when it is not yet) leaves its
// modal state, and returns the value it was dismissed with, like juce::Component::runModalLoop.
//
// The framework's own loop on Linux polls: it looks for events, sleeps a millisecond when there
// are none, and starts over, some thousand times a second for as long as a dialog is up. This
// loop sleeps until an event, a message or a timer is due, so an open dialog costs no processor
// time and an exchange's messages are handled the moment they arrive. It also ends when the
// application is asked to quit. Message thread only.
int runModalLoop(juce::Component& component);
} // namespace platform
