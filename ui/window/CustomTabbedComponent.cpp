#include "ui/window/CustomTabbedComponent.h"

#include "app/SelectedTabStatus.h"
#include "ui/window/KeyboardButton.h"

namespace ui
{
namespace
{
// The page a tab shows takes the focus; a tab pressed from the keys keeps it, so that the next
// Tab goes on from there.
struct TabButton : KeyboardButton<juce::TabBarButton>
{
    using KeyboardButton<juce::TabBarButton>::KeyboardButton;

    void clicked(const juce::ModifierKeys& modifiers) override
    {
        const bool hadFocus = hasKeyboardFocus(false);
        KeyboardButton<juce::TabBarButton>::clicked(modifiers);
        if (hadFocus)
            grabKeyboardFocus();
    }
};
} // namespace

CustomTabbedComponent::CustomTabbedComponent(juce::TabbedButtonBar::Orientation orientation)
    : juce::TabbedComponent(orientation)
{
    // The framework's bar keeps Tab among its tabs; here they are stops of the page like the rest.
    getTabbedButtonBar().setFocusContainerType(FocusContainerType::none);
}

void CustomTabbedComponent::currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    SelectedTabStatus::getInstance()->setSelectedTab(newCurrentTabIndex, newCurrentTabName);
}

juce::TabBarButton* CustomTabbedComponent::createTabButton(const juce::String& tabName, int)
{
    return new TabButton(tabName, getTabbedButtonBar());
}
} // namespace ui
