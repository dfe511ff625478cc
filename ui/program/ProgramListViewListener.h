#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Told of presses, moves and releases on the program table's cell components, with their row.
class ProgramListViewListener
{
public:
    virtual ~ProgramListViewListener() = default;

    virtual void itemMouseDown(int row, const juce::MouseEvent& event) = 0;
    virtual void itemMouseUp(int row, const juce::MouseEvent& event) = 0;
    virtual void itemMouseDrag(int row, const juce::MouseEvent& event) = 0;
};
} // namespace ui
