/*
 * Wires the program table to a view that counts and paints rows, a controller that applies edits,
 * and the shared selected-program status. The table's selection is published to that status.
 * Status changes come back into the table without notification, so the two do not feed each other.
 * Dragged rows leave as a program-list description. Drops arrive as a move, a copy with Alt or
 * Ctrl held, or a copy of preset programs. Each becomes a new order or a target mapping for the
 * controller, after which the rows that received programs are selected.
 */
#include "ui/program/ProgramListComponent.h"

#include "app/DataChangeBroadcaster.h"
#include "app/SelectedProgramStatus.h"
#include "app/TuningTabState.h"
#include "ui/program/DragCopyGesture.h"
#include "ui/program/DragCopyPreset.h"
#include "ui/program/DragCopyTarget.h"
#include "ui/program/DragDescription.h"
#include "ui/program/DragInsertOrder.h"

ProgramListComponent::ProgramListComponent(ui::ProgramListViewInterface* viewToUse,
                                           ui::ProgramListControllerInterface* controllerToUse)
    : view(viewToUse), controller(controllerToUse)
{
    // This component is both the table's model and its drop listener, so the table calls back here
    // for rows, painting, selection and drops.
    table = std::make_unique<ui::DraggableTableListBox>(juce::String(), this, this);
    addAndMakeVisible(*table);

    auto& header = table->getHeader();
    header.setColour(juce::TableHeaderComponent::textColourId, juce::Colour(0xffffffff));
    header.setColour(juce::TableHeaderComponent::highlightColourId, juce::Colour(0xff111111));
    header.setColour(juce::TableHeaderComponent::backgroundColourId, juce::Colour(0xff111111));
    // Column ids run from 1 because a TableHeaderComponent column id must be above 0.
    for (int id = 1; id <= view->getNumColumns(); ++id)
        header.addColumn(view->getColumnName(id), id, view->getColumnWidth(id), view->getColumnMinimumWidth(id), -1,
                         view->getColumnPropertyFlags(id));
    header.setPopupMenuActive(false);
    table->setMultipleSelectionEnabled(true);
    table->setHasFocusOutline(true);

    view->addListener(this);
    // No size of its own: the parent gives it one. The table keeps a row component for each row
    // that fits and deletes those that no longer fit, so a layout at a passing size builds rows twice.

    // The table counts its rows only when its content is updated, and until then drops every
    // selected row it is given as lying past the end; it is first laid out long after this.
    table->updateContent();
    // Pulls the shared selection into the table now that the row count is known.
    selectedProgramStatusChanged();

    data::DataChangeBroadcaster::getInstance()->addListener(this);
    ui::SelectedProgramStatus::getInstance()->addListener(this);
}

ProgramListComponent::~ProgramListComponent()
{
    if (auto* status = ui::SelectedProgramStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    view->removeListener(this);
    table.reset();
}

void ProgramListComponent::resized()
{
    table->setBounds(getLocalBounds());
}

void ProgramListComponent::setRowHeight(int height)
{
    // The list box keeps its vertical single step equal to the row height.
    table->setRowHeight(height);
    // The step is read back from the table rather than taken from the argument, so one scroll step
    // always moves exactly one row as the table holds it.
    table->getViewport()->setSingleStepSizes(20, table->getRowHeight());
}

void ProgramListComponent::setHeaderHeight(int height)
{
    table->setHeaderHeight(height);
}

void ProgramListComponent::setDragTags(const juce::String& programList, const juce::String& preset)
{
    programListTag = programList;
    presetTag = preset;
}

void ProgramListComponent::updateBackgroundColour()
{
    table->setColour(juce::ListBox::backgroundColourId, juce::Colour(0xff000000));
}

void ProgramListComponent::setDropColours(juce::Colour insertLine, juce::Colour hover)
{
    insertLineColour = insertLine;
    hoverColour = hover;
}

int ProgramListComponent::getNumRows()
{
    return view->getNumRows();
}

void ProgramListComponent::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    view->paintRowBackground(g, row, width, height, selected);
    if (! table->isDragActive())
        return;

    // dropMode 2 marks a preset drag. Preset drags and copy drags highlight the hovered row, while
    // a move draws a two-pixel insert line instead.
    if (dropMode == 2 || ui::isCopyDrag())
    {
        if (row == table->getHoveredRow())
        {
            g.setColour(hoverColour);
            g.fillRect(0, 0, width, height);
        }
        return;
    }

    const int gap = table->getInsertIndex();
    const int rows = getNumRows();
    g.setColour(insertLineColour);
    // A gap inside the table is drawn at the top of the row it precedes. The gap after the last
    // row (gap == rows) is drawn at the bottom of the last row, so with 200 rows, gap 200 marks
    // the bottom edge of row 199.
    if (gap >= 0 && gap < rows && row == gap)
        g.fillRect(0, 0, width, 2);
    else if (gap == rows && row == rows - 1)
        g.fillRect(0, height - 2, width, 2);
}

void ProgramListComponent::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    view->paintCell(g, row, columnId, width, height, selected);
}

juce::Component* ProgramListComponent::refreshComponentForCell(int row, int columnId, bool selected,
                                                               juce::Component* existing)
{
    return view->refreshComponentForCell(row, columnId, selected, existing);
}

std::vector<unsigned int> ProgramListComponent::collectSelection() const
{
    std::vector<unsigned int> selected;
    // Rows are scanned in ascending order, so the published selection and the dragged lists come
    // out sorted.
    for (int row = 0; row < view->getNumRows(); ++row)
        if (table->isRowSelected(row))
            selected.push_back((unsigned int) row);
    return selected;
}

void ProgramListComponent::publishSelection()
{
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms(collectSelection());
}

void ProgramListComponent::selectedRowsChanged(int)
{
    publishSelection();
    // Publishing first means the shared status already holds the new selection when the controller
    // is told.
    controller->selectionChanged();
}

juce::var ProgramListComponent::getDragSourceDescription(const juce::SparseSet<int>& selectedRows)
{
    std::vector<int> programs;
    for (int row = 0; row < view->getNumRows(); ++row)
        if (selectedRows.contains(row))
            programs.push_back(row);
    return ui::DragDescription::makeList(programListTag, programs);
}

void ProgramListComponent::dataChanged()
{
    table->updateContent();
    repaint();
}

void ProgramListComponent::selectedProgramStatusChanged()
{
    juce::SparseSet<int> rows;
    for (auto program : ui::SelectedProgramStatus::getInstance()->getSelectedPrograms())
        rows.addRange({ (int) program, (int) program + 1 });
    // dontSendNotification keeps selectedRowsChanged from firing, so applying the shared selection
    // does not publish it straight back.
    table->setSelectedRows(rows, juce::dontSendNotification);
}

void ProgramListComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto* bar = dynamic_cast<juce::TabbedButtonBar*>(source);
    // Only a switch to the first tab resyncs; other tabs and other broadcasters are ignored.
    if (bar == nullptr || bar->getCurrentTabIndex() != 0)
        return;

    tuningTabShown = 0;
    selectedProgramStatusChanged();
    // After the table takes the shared selection, what it actually holds is published back, and
    // then the controller refreshes.
    publishSelection();
    controller->refreshSelection();
}

void ProgramListComponent::itemMouseDown(int row, const juce::MouseEvent&)
{
    selectOnMouseUp = false;
    // A press on a selected row keeps the selection, so that it can be dragged as a whole.
    if (table->isRowSelected(row))
        selectOnMouseUp = true;
    else
        table->selectRowsBasedOnModifierKeys(row, juce::ModifierKeys::getCurrentModifiers(), false);
}

void ProgramListComponent::itemMouseUp(int row, const juce::MouseEvent&)
{
    // On a row that was already selected, the release applies the usual click selection. A plain
    // click inside a multi-row selection therefore narrows it to that row, unless a drag cleared
    // the flag.
    if (selectOnMouseUp)
        table->selectRowsBasedOnModifierKeys(row, juce::ModifierKeys::getCurrentModifiers(), true);
}

void ProgramListComponent::itemMouseDrag(int row, const juce::MouseEvent& event)
{
    // Started from the pane that holds the favourites too, so that programs can be dropped there.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // With no container ancestor, this component serves as its own container, and drops can then
    // only land on the table.
    if (container == nullptr)
        container = this;
    // Once a drag is active, later drag events from the same press do nothing.
    if (container->isDragAndDropActive())
        return;

    auto* rowComponent = table->getComponentForRowNumber(row);
    const auto moved = event.getPosition() - event.getMouseDownPosition();
    // The five-pixel threshold is measured from the press point, so a click with a slight wobble
    // stays a click.
    if (rowComponent == nullptr || std::abs(moved.x) + std::abs(moved.y) < 5)
        return;

    // The whole selection is dragged, not just the row under the pointer, which is why a press on
    // a selected row keeps the selection.
    std::vector<int> programs;
    for (auto program : collectSelection())
        programs.push_back((int) program);
    if (programs.empty())
        return;

    // The release that ends this drag must not collapse the selection.
    selectOnMouseUp = false;
    // The drag picture is the pressed row alone. The offset shifts it left by the pointer's x, so
    // the image starts at the row's left edge.
    const auto picture = rowComponent->createComponentSnapshot(rowComponent->getLocalBounds(), true, 1.0f);
    const juce::Point<int> offset(-event.getEventRelativeTo(this).x, 0);
    container->startDragging(ui::DragDescription::makeList(programListTag, programs), this, juce::ScaledImage(picture), false, &offset, &event.source);
}

bool ProgramListComponent::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details)
{
    if (ui::DragDescription::isList(details.description, programListTag))
    {
        // The mode is remembered because paintRowBackground, which uses it during the drag, has no
        // access to the description.
        dropMode = 1;
        return true;
    }
    if (ui::DragDescription::isList(details.description, presetTag))
    {
        dropMode = 2;
        return true;
    }
    return false;
}

void ProgramListComponent::itemDropped(const juce::DragAndDropTarget::SourceDetails& details)
{
    if (ui::DragDescription::isList(details.description, presetTag))
        dropPresetPrograms(details);
    else if (ui::DragDescription::isList(details.description, programListTag))
        dropProgramListItems(details);
}

void ProgramListComponent::selectRows(int first, int count)
{
    juce::SparseSet<int> rows;
    rows.addRange({ first, first + count });
    table->setSelectedRows(rows, juce::sendNotification);
}

void ProgramListComponent::dropProgramListItems(const juce::DragAndDropTarget::SourceDetails& details)
{
    // itemDropped has already matched the description with isList, so readList has a value here.
    const auto programs = ui::DragDescription::readList(details.description)->values;
    if (ui::isCopyDrag())
    {
        const ui::DragCopyTarget copy(programs, table->getHoveredRow(), getNumRows());
        // An empty mapping means there is no hovered row or the block does not fit, and nothing
        // changes.
        if (copy.targets.empty())
            return;
        controller->dragCopy(copy.targets);
        // The map is sorted by target number, so begin() is the first target row. The targets form
        // one block, so they are selected from there by their count.
        selectRows(copy.targets.begin()->first, (int) copy.targets.size());
        return;
    }

    const int gap = table->getInsertIndex();
    // A gap of -1 means the pointer was beside the table at release, so nothing moves.
    if (gap < 0 || programs.empty())
        return;
    const ui::DragInsertOrder move(programs, gap, getNumRows());
    // For example, dragging [3, 3] gives 201 entries for 200 rows.
    if ((int) move.order.size() != getNumRows())
        return; // a number twice or outside the table
    controller->dragInsert(move.order);
    // newPositions are consecutive, so the moved block is selected from its first new position.
    selectRows(move.newPositions.front(), (int) move.newPositions.size());
}

void ProgramListComponent::dropPresetPrograms(const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto codes = ui::DragDescription::readList(details.description)->values;
    // A preset drop always copies, whatever keys are held, and lands relative to the hovered row.
    const ui::DragCopyPreset copy(codes, table->getHoveredRow(), getNumRows());
    if (copy.targets.empty())
        return;
    controller->dragCopyPreset(copy.targets);
    selectRows(copy.targets.begin()->first, (int) copy.targets.size());
}
