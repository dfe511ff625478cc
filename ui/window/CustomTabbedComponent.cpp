#include "ui/window/CustomTabbedComponent.h"

#include "app/SelectedTabStatus.h"
#include "ui/window/KeyboardButton.h"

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

juce::TabBarButton* CustomTabbedComponent::createTabButton(const juce::String& tabName, int)
{
    return new KeyboardButton<juce::TabBarButton>(tabName, getTabbedButtonBar());
}
} // namespace ui
