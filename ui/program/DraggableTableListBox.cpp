/*
 * Turns drag-and-drop callbacks into state that the table's model reads while painting. Each enter
 * or move recomputes the insert gap, the hovered row and a scroll speed from the pointer, and an
 * exit or a drop clears them and stops the timer. Between enter and exit or drop, each timer tick
 * nudges the scroll position by the current speed. Acceptance and the drop itself are passed to
 * the listener; with no listener, no drag is accepted.
 */
#include "ui/program/DraggableTableListBox.h"

#include <algorithm>

namespace ui
{
DraggableTableListBox::DraggableTableListBox(const juce::String& name, juce::TableListBoxModel* modelToUse,
                                             DraggableTableListBoxListener* listenerToUse)
    : juce::TableListBox(name, modelToUse), listener(listenerToUse)
{
}

DraggableTableListBox::~DraggableTableListBox()
{
    stopTimer();
}

bool DraggableTableListBox::isInterestedInDragSource(const SourceDetails& details)
{
    return listener != nullptr && listener->isInterestedInDragSource(details);
}

void DraggableTableListBox::itemDragEnter(const SourceDetails& details)
{
    dragActive = true;
    // The scroll ticks run only while a drag is over the table; a timer that ran all the time
    // would wake the idle application ten times a second.
    if (! isTimerRunning())
        startTimer(scrollIntervalMs);
    // Runs the move handling at once, so the gap and hover are valid before the first move event
    // arrives.
    itemDragMove(details);
}

void DraggableTableListBox::itemDragMove(const SourceDetails& details)
{
    track(details.localPosition);
}

void DraggableTableListBox::itemDragExit(const SourceDetails&)
{
    clearTracking();
}

void DraggableTableListBox::itemDropped(const SourceDetails& details)
{
    if (listener != nullptr)
        listener->itemDropped(details);
    // Tracking is cleared only after the listener has run, so the drop handler can still read the
    // insert index and the hovered row.
    clearTracking();
}

double DraggableTableListBox::scrollSpeedFor(int y, int rowHeight, int headerHeight, int tableHeight)
{
    // With rowHeight 30 the band is 15. Over the header the speed is -225/3600 = -0.0625. In the
    // top band it falls from -225/3600 at the header's edge to -1/3600. In the bottom band it
    // rises from 4/3600 at height - 14 to 225/3600 at the last pixel.
    const int band = rowHeight / 2;
    auto squared = [](double d) { return d * d; };
    if (y < headerHeight)
        return -squared(band) / 3600.0;
    if (y < headerHeight + band)
        return -squared(headerHeight + band - y) / 3600.0;
    if (y > tableHeight - band)
        return squared(y - (tableHeight - band) + 1) / 3600.0;
    return 0.0;
}

int DraggableTableListBox::insertIndexFor(int y, int scrollY, int rowHeight, int headerHeight, int rowCount)
{
    const int band = rowHeight / 2;
    // The added half row rounds to the nearest row boundary. With header 28 and rows of 30, y 50
    // at scroll 0 gives (50 + 15 - 28) / 30 = 1, the gap above row 1. The max(1, ...) keeps a zero
    // row height from dividing by zero.
    return std::clamp((y + scrollY + band - headerHeight) / std::max(1, rowHeight), 0, rowCount);
}

int DraggableTableListBox::hoveredRowFor(int y, int scrollY, int rowHeight, int headerHeight, int rowCount)
{
    // Division truncates toward zero, so with rows of 30 an offset of -29 still gives row 0, not
    // -1.
    const int row = (y + scrollY - headerHeight) / std::max(1, rowHeight);
    return row < 0 || row >= rowCount ? -1 : row;
}

void DraggableTableListBox::track(juce::Point<int> position)
{
    const int currentRowHeight = getRowHeight();
    const int headerHeight = getHeaderHeight();
    scrollSpeed = scrollSpeedFor(position.y, currentRowHeight, headerHeight, getHeight());

    // Only the horizontal position is tested here. A pointer beside the table shows no gap or
    // hover but still sets the scroll speed from its height.
    if (position.x >= 0 && position.x < getWidth())
    {
        const int scrollY = getViewport() != nullptr ? getViewport()->getViewPositionY() : 0;
        const int rows = getModel() != nullptr ? getModel()->getNumRows() : 0;
        insertIndex = insertIndexFor(position.y, scrollY, currentRowHeight, headerHeight, rows);
        hoveredRow = hoveredRowFor(position.y, scrollY, currentRowHeight, headerHeight, rows);
    }
    else
    {
        insertIndex = -1;
        hoveredRow = -1;
    }
    repaint();
}

void DraggableTableListBox::clearTracking()
{
    stopTimer();
    dragActive = false;
    insertIndex = -1;
    hoveredRow = -1;
    scrollSpeed = 0.0;
    repaint();
}

void DraggableTableListBox::timerCallback()
{
    // setVerticalPosition takes a proportion of the scroll range, so the speed is added as a
    // fraction of the range, not in pixels.
    if (dragActive && scrollSpeed != 0.0)
        setVerticalPosition(getVerticalPosition() + scrollSpeed);
}
} // namespace ui
