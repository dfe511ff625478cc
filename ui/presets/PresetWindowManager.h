#pragma once

#include "base/Singleton.h"
#include "ui/presets/PresetWindow.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace x52718_ui
{
// Owns the one preset window. Opening stores "ShowPresetWindow" on; a close by the user stores it
// off. At shutdown the open window is deleted (storing its geometry) with "ShowPresetWindow"
// left on, so it opens again at the next start. Message thread only.
class PresetWindowManager : public Singleton<PresetWindowManager>,
                            public juce::AsyncUpdater,
                            public juce::DeletedAtShutdown
{
public:
    PresetWindowManager() = default;
    ~PresetWindowManager() override;

    // Opens the window; nothing when it is open.
    void showWindow();

    PresetWindow* getWindow() const noexcept { return window.get(); }

    // Closes the window (asked for by its close button through triggerAsyncUpdate).
    void handleAsyncUpdate() override;

private:
    std::unique_ptr<PresetWindow> window;
};
} // namespace x52718_ui
