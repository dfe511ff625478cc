#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Keeps a window's picture buffer in use while a menu of its menu bar is open.
//
// The framework's X11 windows drop their picture buffer after three seconds without a paint, and
// the first paint after that sends the window's geometry to the window manager again. The window
// manager answers with a configure event, which the framework takes for a drag of the title bar:
// it closes the menu open over the window. Browsing the bar slowly (a menu read for a few seconds,
// then Right or the pointer to the next title) lost the next menu the moment the bar repainted.
// Message thread only.
class OpenMenuPaintKeeper : private juce::MenuBarModel::Listener, private juce::Timer
{
public:
    // The window's menu bar must be set; its model must outlive this.
    explicit OpenMenuPaintKeeper(juce::DocumentWindow& windowWithMenuBar);
    ~OpenMenuPaintKeeper() override;

private:
    void menuBarItemsChanged(juce::MenuBarModel*) override {}
    void menuCommandInvoked(juce::MenuBarModel*, const juce::ApplicationCommandTarget::InvocationInfo&) override {}
    void menuBarActivated(juce::MenuBarModel*, bool isActive) override;
    void timerCallback() override;

    juce::DocumentWindow& window;
    juce::MenuBarModel* model = nullptr;
};
} // namespace ui
