#pragma once

#include "ui/program/ProgramListItemComponentListener.h"
#include "ui/program/ProgramListItemMouseListener.h"
#include "ui/program/ProgramListViewInterface.h"

class ProgramListItemComboBox;

namespace x52718_data
{
class LibraryData;
class ProgramData;
} // namespace x52718_data

namespace x52718_ui
{
// What the program table shows, read from the library at every paint and refresh (no copies),
// and the two in-place edits: a rename in the name cell and a scale-set choice in its combo box,
// each one undo step.
class ProgramListView : public ui::ProgramListViewInterface,
                        public ProgramListItemComponentListener,
                        public ProgramListItemMouseListener
{
public:
    enum ColumnId
    {
        numberColumn = 1,
        nameColumn,
        voiceModeColumn,
        vco1WaveColumn,
        vco2WaveColumn,
        sliderAssignColumn,
        scaleSetColumn
    };

    explicit ProgramListView(x52718_data::LibraryData* libraryToUse) : library(libraryToUse) {}

    int getNumRows() override { return 200; }
    int getNumColumns() override { return 7; }
    juce::String getColumnName(int columnId) override;
    int getColumnWidth(int columnId) override;
    int getColumnMinimumWidth(int) override { return 20; }
    int getColumnPropertyFlags(int) override { return 3; } // visible and resizable
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;

    // The text a painted cell shows (columns 1 and 3 to 6), empty for the others.
    juce::String getCellText(int row, int columnId);

    void labelTextChanged(juce::Label* label) override;
    void comboBoxChanged(juce::ComboBox* comboBox) override;

    void itemMouseDown(juce::Component* source, const juce::MouseEvent& event) override;
    void itemMouseUp(juce::Component* source, const juce::MouseEvent& event) override;
    void itemMouseDrag(juce::Component* source, const juce::MouseEvent& event) override;

private:
    x52718_data::ProgramData& programOfRow(int row);
    // Stores the combo box's choice into the row it showed when the user chose, when the choice
    // differs from what the view last put into it. Run when the choice is announced and before
    // the cell is reused for another row, so a late announcement never lands on the wrong row.
    void applyScaleSetChoice(ProgramListItemComboBox& comboBox);

    x52718_data::LibraryData* library;
};
} // namespace x52718_ui
