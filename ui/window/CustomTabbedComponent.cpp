#include "ui/window/CustomTabbedComponent.h"

#include "app/SelectedTabStatus.h"

namespace ui
{
CustomTabbedComponent::CustomTabbedComponent(juce::TabbedButtonBar::Orientation orientation)
    : juce::TabbedComponent(orientation)
{
}

void CustomTabbedComponent::currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    SelectedTabStatus::getInstance()->setSelectedTab(newCurrentTabIndex, newCurrentTabName);
}
} // namespace ui
