/*
 * Keeps a plain, non-owning list of mouse listeners for a table cell, and hands each press,
 * release and drag to all of them, with the caller's component as the source.
 */
#pragma once

#include "ui/program/ProgramListItemMouseListener.h"

#include <algorithm>
#include <vector>

// The listeners of a cell component, not owned, called in the order they were added. The owner
// takes care not to add one twice.
class ProgramListItemMouseListenerHolder
{
public:
    virtual ~ProgramListItemMouseListenerHolder() = default;

    void addItemMouseListener(ProgramListItemMouseListener* listener) { itemMouseListeners.push_back(listener); }

    void removeItemMouseListener(ProgramListItemMouseListener* listener)
    {
        // Erases every copy of the listener; a listener that is not in the list leaves it
        // unchanged.
        itemMouseListeners.erase(std::remove(itemMouseListeners.begin(), itemMouseListeners.end(), listener),
                                 itemMouseListeners.end());
    }

protected:
    void callItemMouseDown(juce::Component* source, const juce::MouseEvent& e)
    {
        // Loops over a copy, so a listener that adds or removes listeners during the call does not
        // break the loop; one removed mid-call still gets this event.
        for (auto* l : std::vector<ProgramListItemMouseListener*>(itemMouseListeners))
            l->itemMouseDown(source, e);
    }
    void callItemMouseUp(juce::Component* source, const juce::MouseEvent& e)
    {
        for (auto* l : std::vector<ProgramListItemMouseListener*>(itemMouseListeners))
            l->itemMouseUp(source, e);
    }
    void callItemMouseDrag(juce::Component* source, const juce::MouseEvent& e)
    {
        for (auto* l : std::vector<ProgramListItemMouseListener*>(itemMouseListeners))
            l->itemMouseDrag(source, e);
    }

private:
    // Listeners must be removed before they are destroyed.
    std::vector<ProgramListItemMouseListener*> itemMouseListeners;
};
