#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ui
{
// The order in which Tab and Shift+Tab move the keyboard focus through a page tree: the
// framework's reading order (explicit focus order, then top to bottom and left to right, a parent
// before its children) with two rules of the desktop's own lists and pages:
// - a list is one stop: the controls in its rows are not stops, and Tab from inside it goes on
//   from the list;
// - a component that holds stops of its own (a page that takes keys for itself, a viewport) is no
//   stop; Tab from it goes to the stops around it in reading order.
// From the focus container itself (when no control has the focus) Tab enters its first stop and
// Shift+Tab its last. A component given the focus hands it on as the framework does.
class TabStopTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getNextComponent(juce::Component* current) override;
    juce::Component* getPreviousComponent(juce::Component* current) override;
    juce::Component* getDefaultComponent(juce::Component* parentComponent) override;
    std::vector<juce::Component*> getAllComponents(juce::Component* parentComponent) override;

private:
    juce::Component* step(juce::Component* current, bool forwards);
};
} // namespace ui
