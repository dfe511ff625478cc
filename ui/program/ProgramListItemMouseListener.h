#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Receives the presses, moves and releases of a program table cell component, so that a cell
// component selects and drags rows like a painted cell.
class ProgramListItemMouseListener
{
public:
    virtual ~ProgramListItemMouseListener() = default;

    virtual void itemMouseDown(juce::Component* source, const juce::MouseEvent& event) = 0;
    virtual void itemMouseUp(juce::Component* source, const juce::MouseEvent& event) = 0;
    virtual void itemMouseDrag(juce::Component* source, const juce::MouseEvent& event) = 0;
};
