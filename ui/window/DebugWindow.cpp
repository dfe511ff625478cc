/*
 * Builds the debug document window with a plain white content area, and sends its closing through
 * the manager rather than deleting itself.
 */
#include "ui/window/DebugWindow.h"

#include "platform/X11WindowClass.h"
#include "ui/window/DebugMainComponent.h"
#include "ui/window/DebugWindowManager.h"

namespace x52718_debug
{
DebugWindow::DebugWindow()
    : juce::DocumentWindow("Debug Window", juce::Colours::white, juce::DocumentWindow::closeButton, true)
{
    setContentOwned(new DebugMainComponent(), true);
    setUsingNativeTitleBar(false);
    // The base constructor adds the window to the desktop before this class's createNewPeer
    // override can run, so the peer made then is described here.
    if (auto* peer = getPeer())
        platform::describeToWindowManager(*peer, *this, platform::WindowRole::ownWindow);
    setVisible(true);
    setResizable(true, false);
}

juce::ComponentPeer* DebugWindow::createNewPeer(int styleFlags, void* nativeWindowToAttachTo)
{
    auto* peer = juce::DocumentWindow::createNewPeer(styleFlags, nativeWindowToAttachTo);
    if (peer != nullptr)
        platform::describeToWindowManager(*peer, *this, platform::WindowRole::ownWindow);
    return peer;
}

void DebugWindow::closeButtonPressed()
{
    DebugWindowManager::getInstance()->triggerAsyncUpdate();
}
} // namespace x52718_debug
