#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The main window's tab component: every tab change is published to ui::SelectedTabStatus, on
// which the commands' enabling rules depend. Its tab buttons are Tab stops, pressed by Space or
// Return.
class CustomTabbedComponent : public juce::TabbedComponent
{
public:
    explicit CustomTabbedComponent(juce::TabbedButtonBar::Orientation orientation);

    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    juce::TabBarButton* createTabButton(const juce::String& tabName, int tabIndex) override;
};
} // namespace ui
