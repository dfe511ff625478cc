/*
 * Stores the tab at once and notifies observers later; several quick sets yield one notification
 * reading the latest tab.
 */
#include "app/SelectedTabStatus.h"

namespace ui
{
void SelectedTabStatus::setSelectedTab(int index, const juce::String& name)
{
    selectedTabIndex = index;
    selectedTabName = name;
    triggerAsyncUpdate();
}

void SelectedTabStatus::handleAsyncUpdate()
{
    callListeners([](SelectedTabStatusObserver& o) { o.selectedTabStatusChanged(); });
}
} // namespace ui
