/*
 * Declares what the program table reads from its model: row and column counts, each column's
 * header name, width, minimum width and property flags, row and cell painting, and cell
 * components. Through ListenerHolder it also keeps the ProgramListViewListener list that
 * implementations use to pass on item mouse events.
 */
#pragma once

#include "base/ListenerHolder.h"
#include "ui/program/ProgramListViewListener.h"

namespace ui
{
// What the program table shows: its columns, row backgrounds, painted cells and cell components.
class ProgramListViewInterface : public ListenerHolder<ProgramListViewListener>
{
public:
    ~ProgramListViewInterface() override = default;

    virtual int getNumRows() = 0;
    virtual int getNumColumns() = 0;
    virtual juce::String getColumnName(int columnId) = 0;
    virtual int getColumnWidth(int columnId) = 0;
    virtual int getColumnMinimumWidth(int columnId) = 0;
    virtual int getColumnPropertyFlags(int columnId) = 0;
    virtual void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) = 0;
    virtual void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) = 0;
    virtual juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) = 0;
};
} // namespace ui
