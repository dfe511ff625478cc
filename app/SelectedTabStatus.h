#pragma once

#include "app/SelectedTabStatusObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace ui
{
// The index and name of the selected main-window tab (index 0, the program list, at the start).
// Every set notifies, even when the tab is unchanged.
class SelectedTabStatus : public ListenerHolder<SelectedTabStatusObserver>,
                          public Singleton<SelectedTabStatus>,
                          public juce::AsyncUpdater,
                          public juce::DeletedAtShutdown
{
public:
    SelectedTabStatus() = default;

    int getSelectedTabIndex() const noexcept { return selectedTabIndex; }
    const juce::String& getSelectedTabName() const noexcept { return selectedTabName; }
    void setSelectedTab(int index, const juce::String& name);

private:
    void handleAsyncUpdate() override;

    int selectedTabIndex = 0;
    juce::String selectedTabName;
};
} // namespace ui
