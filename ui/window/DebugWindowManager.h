#pragma once

#include "base/Singleton.h"
#include "ui/window/DebugWindow.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace x52718_debug
{
// Owns the one debug window; nothing of it is stored. Message thread only.
class DebugWindowManager : public Singleton<DebugWindowManager>,
                           public juce::DeletedAtShutdown,
                           public juce::AsyncUpdater
{
public:
    DebugWindowManager() = default;
    ~DebugWindowManager() override;

    // Opens the window; nothing when it is open.
    void showWindow();
    DebugWindow* getWindow() const noexcept { return window.get(); }

    // Closes the window (asked for by its close button).
    void handleAsyncUpdate() override;

private:
    void placeBesideMainWindow();

    std::unique_ptr<DebugWindow> window;
};
} // namespace x52718_debug
