#include "platform/WindowPicturesInUse.h"

namespace platform
{
namespace
{
void touchEveryWindowsPicture()
{
    // With nothing due this paints nothing and only marks the buffer as used; what is due gets
    // painted as the window's own tick would paint it.
    for (int index = juce::ComponentPeer::getNumPeers(); --index >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer(index))
            peer->performAnyPendingRepaintsNow();
}
} // namespace

WindowPicturesInUse::WindowPicturesInUse(juce::Component& window)
    : ticks(&window, [] { touchEveryWindowsPicture(); })
{
}
} // namespace platform
