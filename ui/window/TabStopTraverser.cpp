#include "ui/window/TabStopTraverser.h"

#include <algorithm>
#include <iterator>

namespace ui
{
namespace
{
// The outermost list below the container that holds the component; nullptr when none does.
juce::Component* enclosingList(juce::Component* component, juce::Component* container)
{
    juce::Component* list = nullptr;
    for (auto* parent = component->getParentComponent(); parent != nullptr && parent != container;
         parent = parent->getParentComponent())
        if (dynamic_cast<juce::ListBox*>(parent) != nullptr)
            list = parent;
    return list;
}

// The stops among the components that take the focus, in their order.
std::vector<juce::Component*> stopsAmong(const std::vector<juce::Component*>& focusable, juce::Component* container)
{
    std::vector<juce::Component*> outsideLists;
    for (auto* component : focusable)
        if (enclosingList(component, container) == nullptr)
            outsideLists.push_back(component);

    std::vector<juce::Component*> stops;
    for (auto* component : outsideLists)
        if (std::none_of(outsideLists.begin(), outsideLists.end(),
                         [component](juce::Component* other) { return component->isParentOf(other); }))
            stops.push_back(component);
    return stops;
}
} // namespace

std::vector<juce::Component*> TabStopTraverser::getAllComponents(juce::Component* parentComponent)
{
    return stopsAmong(KeyboardFocusTraverser::getAllComponents(parentComponent), parentComponent);
}

juce::Component* TabStopTraverser::getDefaultComponent(juce::Component* parentComponent)
{
    // A component given the focus (a page shown by its tab) hands it on as the framework does: to
    // the first that takes it, a page that takes keys for itself before its controls.
    const auto focusable = KeyboardFocusTraverser::getAllComponents(parentComponent);
    return focusable.empty() ? nullptr : focusable.front();
}

juce::Component* TabStopTraverser::getNextComponent(juce::Component* current)
{
    return step(current, true);
}

juce::Component* TabStopTraverser::getPreviousComponent(juce::Component* current)
{
    return step(current, false);
}

juce::Component* TabStopTraverser::step(juce::Component* current, bool forwards)
{
    if (current == nullptr)
        return nullptr;
    auto* container = current->isKeyboardFocusContainer() ? current : current->findKeyboardFocusContainer();
    if (container == nullptr)
        return nullptr;

    const auto focusable = KeyboardFocusTraverser::getAllComponents(container);
    const auto stops = stopsAmong(focusable, container);
    if (stops.empty())
        return nullptr;
    if (current == container)
        return forwards ? stops.front() : stops.back();

    auto* from = current;
    if (auto* list = enclosingList(current, container))
        from = list;
    const auto at = std::find(focusable.begin(), focusable.end(), from);
    if (at == focusable.end())
        return nullptr; // the caller starts over from the first or the last stop

    const auto isStop = [&stops](juce::Component* component) {
        return std::find(stops.begin(), stops.end(), component) != stops.end();
    };
    if (forwards)
    {
        const auto next = std::find_if(std::next(at), focusable.end(), isStop);
        return next != focusable.end() ? *next : nullptr;
    }
    const auto previous = std::find_if(std::make_reverse_iterator(at), focusable.rend(), isStop);
    return previous != focusable.rend() ? *previous : nullptr;
}
} // namespace ui
