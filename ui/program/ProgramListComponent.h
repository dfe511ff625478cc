#pragma once

#include "app/DataChangeObserver.h"
#include "app/SelectedProgramStatusObserver.h"
#include "ui/program/DraggableTableListBox.h"
#include "ui/program/ProgramListControllerInterface.h"
#include "ui/program/ProgramListViewInterface.h"

#include <memory>

// The program table of the "PROGRAM" tab: 200 rows, one per library program. It keeps the table's
// selection and the selected-program status equal both ways, refreshes when the library changes,
// draws the drop indicator, and starts and receives drags of programs. What a cell shows comes
// from the view; what a selection or a drop changes is done by the controller.
class ProgramListComponent : public juce::Component,
                             public juce::TableListBoxModel,
                             public data::DataChangeObserver,
                             public ui::DraggableTableListBoxListener,
                             public juce::DragAndDropContainer,
                             public ui::SelectedProgramStatusObserver,
                             public ui::ProgramListViewListener,
                             public juce::ChangeListener
{
public:
    ProgramListComponent(ui::ProgramListViewInterface* view, ui::ProgramListControllerInterface* controller);
    ~ProgramListComponent() override;

    void paint(juce::Graphics&) override {}
    void resized() override;

    // Tab bar of the main window: showing the "PROGRAM" tab again re-publishes the selection and
    // sends the selected program to the instrument once more.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& selectedRows) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;

    void dataChanged() override;
    void selectedProgramStatusChanged() override;

    void itemMouseDown(int row, const juce::MouseEvent& event) override;
    void itemMouseUp(int row, const juce::MouseEvent& event) override;
    void itemMouseDrag(int row, const juce::MouseEvent& event) override;

    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails& details) override;

    // Set up by the left pane.
    void setRowHeight(int height);
    void setHeaderHeight(int height);
    void setDragTags(const juce::String& programList, const juce::String& preset);
    void updateBackgroundColour();
    void setDropColours(juce::Colour insertLine, juce::Colour hover);

    ui::DraggableTableListBox& getTable() noexcept { return *table; }
    int getDropMode() const noexcept { return dropMode; }

private:
    // The selected program numbers, ascending.
    std::vector<unsigned int> collectSelection() const;
    void publishSelection();
    void selectRows(int first, int count);
    void dropProgramListItems(const juce::DragAndDropTarget::SourceDetails& details);
    void dropPresetPrograms(const juce::DragAndDropTarget::SourceDetails& details);

    ui::ProgramListViewInterface* view;
    ui::ProgramListControllerInterface* controller;
    juce::Colour insertLineColour;
    juce::Colour hoverColour;
    juce::String programListTag;
    juce::String presetTag;
    int dropMode = 0;
    bool selectOnMouseUp = false;
    std::unique_ptr<ui::DraggableTableListBox> table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramListComponent)
};
