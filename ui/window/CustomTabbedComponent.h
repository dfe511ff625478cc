#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The main window's tab component: every tab change is published to ui::SelectedTabStatus, on
// which the commands' enabling rules depend.
class CustomTabbedComponent : public juce::TabbedComponent
{
public:
    explicit CustomTabbedComponent(juce::TabbedButtonBar::Orientation orientation);

    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
};
} // namespace ui
