#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_debug
{
// The window of the debug mode, "Debug Window" in every language, resizable, drawn with the
// framework's own title bar. Its close button asks the manager to close it later.
class DebugWindow : public juce::DocumentWindow
{
public:
    DebugWindow();
    void closeButtonPressed() override;

protected:
    // The application's window class, so that desktops group it with the other windows.
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindowToAttachTo) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DebugWindow)
};
} // namespace x52718_debug
