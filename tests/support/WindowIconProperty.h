#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace svtn_test
{
// The icon property (_NET_WM_ICON) of the peer's native window as another X client reads it: the
// output of xprop, which leads with the picture's size ("_NET_WM_ICON = 64, 64, ..."), or why it
// could not be read.
juce::String iconPropertySeenByOtherClients(juce::ComponentPeer* peer);
} // namespace svtn_test
