/*
 * A resizable window holding a DebugMainComponent; its close button hands its destruction to
 * DebugWindowManager's queued update.
 */
#include "ui/DebugWindow.h"

#include "ui/DebugMainComponent.h"
#include "ui/DebugWindowManager.h"

namespace x52718_debug
{
DebugWindow::DebugWindow()
    : juce::DocumentWindow("Debug Window", juce::Colours::white, juce::DocumentWindow::closeButton, true)
{
    setContentOwned(new DebugMainComponent(), true);
    setUsingNativeTitleBar(false);
    setVisible(true);
    setResizable(true, false);
}

void DebugWindow::closeButtonPressed()
{
    // The window is destroyed later, not inside its own button callback.
    DebugWindowManager::getInstance()->triggerAsyncUpdate();
}
} // namespace x52718_debug
