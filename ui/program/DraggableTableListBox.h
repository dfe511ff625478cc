#pragma once

#include "ui/program/DraggableTableListBoxListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The program table as a drop target: while a drag is over it, it tracks the gap a moved block
// would go into and the row under the pointer, and scrolls every 100 ms while the pointer stays
// near the top or the bottom edge.
class DraggableTableListBox : public juce::TableListBox,
                              public juce::DragAndDropTarget,
                              private juce::Timer
{
public:
    static constexpr int scrollIntervalMs = 100;

    DraggableTableListBox(const juce::String& name, juce::TableListBoxModel* model,
                          DraggableTableListBoxListener* listener);
    ~DraggableTableListBox() override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    bool isDragActive() const noexcept { return dragActive; }
    int getInsertIndex() const noexcept { return insertIndex; }
    int getHoveredRow() const noexcept { return hoveredRow; }
    double getScrollSpeed() const noexcept { return scrollSpeed; }
    // Whether the scroll ticks run: only while a drag is over the table.
    bool isScrollTimerRunning() const noexcept { return isTimerRunning(); }

    // Change of the vertical scroll proportion per tick for a pointer at y (table coordinates):
    // it grows with the square of how far the pointer is inside the half-row band at the top (or
    // above it, over the header) or at the bottom.
    static double scrollSpeedFor(int y, int rowHeight, int headerHeight, int tableHeight);
    // The gap before which a moved block goes, 0 to rowCount.
    static int insertIndexFor(int y, int scrollY, int rowHeight, int headerHeight, int rowCount);
    // The row under the pointer, -1 when none (less than a row above the rows counts as row 0).
    static int hoveredRowFor(int y, int scrollY, int rowHeight, int headerHeight, int rowCount);

private:
    void track(juce::Point<int> position);
    void clearTracking();
    void timerCallback() override;

    DraggableTableListBoxListener* listener;
    bool dragActive = false;
    int insertIndex = -1;
    int hoveredRow = -1;
    double scrollSpeed = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DraggableTableListBox)
};
} // namespace ui
