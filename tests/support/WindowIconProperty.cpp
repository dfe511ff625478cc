/*
 * Runs xprop on the peer's native window handle, written as a number, and returns its output, or a
 * short reason when there is no peer or xprop won't start.
 */
#include "tests/support/WindowIconProperty.h"

namespace svtn_test
{
juce::String iconPropertySeenByOtherClients(juce::ComponentPeer* peer)
{
    if (peer == nullptr)
        return "no peer";
    juce::ChildProcess xprop;
    const auto windowId = juce::String((juce::pointer_sized_uint) peer->getNativeHandle());
    if (! xprop.start(juce::StringArray { "xprop", "-id", windowId, "-notype", "32c", "_NET_WM_ICON" }))
        return "xprop is needed for this test";
    return xprop.readAllProcessOutput();
}
} // namespace svtn_test
