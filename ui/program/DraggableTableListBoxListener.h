#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Decides which drags the program table accepts and carries out their drops.
class DraggableTableListBoxListener
{
public:
    virtual ~DraggableTableListBoxListener() = default;

    virtual bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details) = 0;
    virtual void itemDropped(const juce::DragAndDropTarget::SourceDetails& details) = 0;
};
} // namespace ui
