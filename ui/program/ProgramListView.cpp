/*
 * Supplies the program table's content from the library. A fixed column table, looked up by column
 * id, gives each column's header key, width, font and parameter row. Painted cells format bytes of
 * the row's program. The name and scale-set cells get reusable wrapper components holding a label
 * and a combo box. Each accepted edit becomes one undoable action followed by an asynchronous
 * data-change broadcast. Mouse events on cell components are passed on to listeners with their
 * row.
 */
#include "ui/program/ProgramListView.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/DataChangeBroadcaster.h"
#include "app/actions/SetProgramNameAction.h"
#include "app/actions/SetProgramTuningAction.h"
#include "data/LibraryData.h"
#include "data/ProgramParameterFormat.h"
#include "midi/MidiDeviceManager.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/FontLibrary.h"
#include "ui/program/ProgramDisplayName.h"
#include "ui/program/ProgramListItemComponentWrapper.h"
#include "ui/program/ProgramListRowHeight.h"
#include "ui/program/ProgramNameFilter.h"
#include "ui/program/ScaleSetChoices.h"

namespace x52718_ui
{
namespace
{
// One entry of the column table; id matches the ColumnId enum values.
struct Column
{
    int id;
    const char* headerKey;
    int width;
    const char* fontKey;
    int parameterRow; // in the program parameter table; -1 for cells that are not parameters
};

// The number column has no header key, so its header is empty; name and scale set use -1 because
// their cells are components, not formatted parameters.
const Column columns[] = {
    { ProgramListView::numberColumn, nullptr, 48, "ProgramListNumber", -1 },
    { ProgramListView::nameColumn, "ProgramListColumnProgramName", 195, "ProgramListName", -1 },
    { ProgramListView::voiceModeColumn, "ProgramListColumnVoiceMode", 75, "ProgramListVoiceMode", 17 },
    { ProgramListView::vco1WaveColumn, "ProgramListColumnVco1Wave", 75, "ProgramListVco1Wave", 20 },
    { ProgramListView::vco2WaveColumn, "ProgramListColumnVco2Wave", 75, "ProgramListVco2Wave", 21 },
    { ProgramListView::sliderAssignColumn, "ProgramListColumnSliderAssign", 150, "ProgramListSliderAssign", 22 },
    { ProgramListView::scaleSetColumn, "ProgramListColumnScaleSet", 180, "ProgramListScaleSet", -1 },
};

// Linear search over the table. Unknown ids give nullptr, and callers then fall back: empty name,
// width 100, nothing painted.
const Column* findColumn(int id)
{
    for (const auto& column : columns)
        if (column.id == id)
            return &column;
    return nullptr;
}

// Gives -1 when the MIDI device manager does not exist yet, without creating it here.
int currentMemberCode()
{
    const auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating();
    return devices != nullptr ? devices->getMemberCode() : -1;
}

// Each byte is taken as an unsigned code point from 0 to 255, so byte 0xE9 becomes U+00E9 rather
// than being read as part of a UTF-8 sequence.
juce::String fromLatin1(const std::string& bytes)
{
    juce::String text;
    for (const char c : bytes)
        text += juce::String::charToString(static_cast<juce::juce_wchar>(static_cast<unsigned char>(c)));
    return text;
}

// Reads the byte at the same offset that SetProgramTuningAction writes, so the cell shows what the
// action stored.
juce::uint8 scaleSetByteOf(const x52718_data::ProgramData& program)
{
    return program.binary[x52718_action::SetProgramTuningAction::tuningOffset];
}
} // namespace

juce::String ProgramListView::getColumnName(int columnId)
{
    const auto* column = findColumn(columnId);
    return column != nullptr && column->headerKey != nullptr ? CQVWResource::getString(column->headerKey) : juce::String();
}

int ProgramListView::getColumnWidth(int columnId)
{
    const auto* column = findColumn(columnId);
    return column != nullptr ? column->width : 100;
}

x52718_data::ProgramData& ProgramListView::programOfRow(int row)
{
    // Out of range the library prints the number and answers its spare program.
    return library->getProgramData(row);
}

// Selected rows are filled, and the others get a one-pixel line along their bottom edge. The grey
// is fainter on the dark device (alpha 0x44 against 0x99).
void ProgramListView::paintRowBackground(juce::Graphics& g, int, int width, int height, bool selected)
{
    g.setColour(juce::Colour(DefaultLookAndFeel::isDarkDevice() ? 0x44aaaaaa : 0x99aaaaaa));
    if (selected)
        g.fillAll();
    else
        g.drawLine(0.0f, (float) height - 1.0f, (float) width, (float) height - 1.0f);
}

// The number column shows the 1-based row, so row 0 gives "1". Parameter columns format the
// program bytes at {0, parameterRow}. Name, scale-set and unknown columns give empty text because
// components show them.
juce::String ProgramListView::getCellText(int row, int columnId)
{
    const auto* column = findColumn(columnId);
    if (column == nullptr || columnId == nameColumn || columnId == scaleSetColumn)
        return {};
    if (columnId == numberColumn)
        return juce::String(row + 1);
    const auto& program = programOfRow(row);
    return fromLatin1(formatProgramParameter(program.binary.data(), { 0, (std::uint16_t) column->parameterRow }));
}

void ProgramListView::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    const auto* column = findColumn(columnId);
    if (column == nullptr || columnId == nameColumn || columnId == scaleSetColumn)
        return;
    const auto text = getCellText(row, columnId);
    g.setColour(juce::Colour(selected ? 0xffd3d3d3 : 0xff808080));
    g.setFont(ui::FontLibrary::getInstance()->getFont(column->fontKey));
    // The text is inset 12 pixels from the cell's left edge.
    g.drawText(text, 12, 0, width - 12, height, juce::Justification::centredLeft, false);
}

// Painted columns get no component, and any component the table hands in is deleted. A reused
// wrapper first flushes any pending scale-set choice into the row it showed before it is rebound
// to a new row; anything that is not a wrapper is replaced.
juce::Component* ProgramListView::refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing)
{
    // The table leaves a component it is not given back to the model to delete.
    if (columnId != nameColumn && columnId != scaleSetColumn)
    {
        delete existing;
        return nullptr;
    }

    const auto& program = programOfRow(row);
    const int height = ui::ProgramListRowHeight::fromPreferences();

    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(existing);
    if (wrapper != nullptr)
        applyScaleSetChoice(wrapper->comboBox);
    else
    {
        delete existing;
        wrapper = new ProgramListItemComponentWrapper(height);
    }

    // Removing before adding keeps this view registered once, however often the same wrapper is
    // refreshed.
    wrapper->label.removeListener(this);
    wrapper->label.addListener(this);
    wrapper->comboBox.removeListener(this);
    wrapper->comboBox.addListener(this);
    wrapper->removeItemMouseListener(this);
    wrapper->addItemMouseListener(this);

    // The row is stored in all three places because each handler reads its own: mouse events use
    // the wrapper, renames use the label, and scale choices use the combo box.
    wrapper->row = row;
    wrapper->label.row = row;
    wrapper->comboBox.row = row;
    wrapper->selected = selected;
    wrapper->label.setSelected(selected);
    wrapper->comboBox.setSelected(selected);

    if (columnId == scaleSetColumn)
    {
        wrapper->showComboBox(height);
        auto& comboBox = wrapper->comboBox;
        // The choices never change; a reused cell keeps them.
        const auto& captions = ui::ScaleSetChoices::listCaptions();
        // Items are added with ids from 1, and are added only when the count differs, so a reused
        // cell keeps its list.
        if (comboBox.getNumItems() != captions.size())
        {
            comboBox.clear(juce::dontSendNotification);
            comboBox.addItemList(captions, 1);
        }
        // shownId records what the view itself put in, so applyScaleSetChoice ignores this value;
        // dontSendNotification keeps the change from being announced.
        comboBox.shownId = ui::ScaleSetChoices::idForByte(scaleSetByteOf(program));
        comboBox.setSelectedId(comboBox.shownId, juce::dontSendNotification);
        comboBox.followMemberCode(currentMemberCode());
    }
    else
    {
        wrapper->showLabel(height);
        wrapper->label.setFont(ui::FontLibrary::getInstance()->getFont("ProgramListName"));
        wrapper->label.setText(ui::programDisplayName(program), juce::dontSendNotification);
    }
    return wrapper;
}

// Labels of other types and unchanged text are ignored. For example, "Bass★" filters to "Bass "
// and is stored, while "★★" filters to two replaced spaces, is refused, and the old name is put
// back silently.
void ProgramListView::labelTextChanged(juce::Label* changed)
{
    auto* label = dynamic_cast<ProgramListItemLabel*>(changed);
    if (label == nullptr)
        return;

    auto& program = programOfRow(label->row);
    const auto typed = label->getText();
    const auto oldName = ui::programDisplayName(program);
    if (typed == oldName)
        return;

    const ui::ProgramNameFilter name(typed);
    if (name.isRefused())
    {
        label->setText(oldName, juce::dontSendNotification);
        return;
    }

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x52718_action::SetProgramNameAction(label->row, program, name.text.toStdString()));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}

void ProgramListView::comboBoxChanged(juce::ComboBox* changed)
{
    if (auto* comboBox = dynamic_cast<ProgramListItemComboBox*>(changed))
        applyScaleSetChoice(*comboBox);
}

// Id 0 means nothing is selected, and an id equal to shownId means the user made no change.
// shownId is updated before the byte lookup, so repeating the same choice returns early. A
// negative byte from byteForId stops here. A stored 255 counts as 0, so choosing byte 0 for such a
// program records nothing.
void ProgramListView::applyScaleSetChoice(ProgramListItemComboBox& comboBox)
{
    const int chosen = comboBox.getSelectedId();
    if (chosen == 0 || chosen == comboBox.shownId)
        return;
    comboBox.shownId = chosen;

    auto& program = programOfRow(comboBox.row);
    const int newByte = ui::ScaleSetChoices::byteForId(chosen);
    const int oldByte = scaleSetByteOf(program);
    if (newByte < 0 || newByte == (oldByte == 255 ? 0 : oldByte))
        return;

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramTuning");
    undoManager->perform(new x52718_action::SetProgramTuningAction(comboBox.row, program, (juce::uint8) newByte));
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}

// Only presses on a wrapper are passed on, with the wrapper's row; sources of other types are
// ignored.
void ProgramListView::itemMouseDown(juce::Component* source, const juce::MouseEvent& event)
{
    if (auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(source))
        callListeners([&](ui::ProgramListViewListener& l) { l.itemMouseDown(wrapper->row, event); });
}

void ProgramListView::itemMouseUp(juce::Component* source, const juce::MouseEvent& event)
{
    if (auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(source))
        callListeners([&](ui::ProgramListViewListener& l) { l.itemMouseUp(wrapper->row, event); });
}

void ProgramListView::itemMouseDrag(juce::Component* source, const juce::MouseEvent& event)
{
    if (auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(source))
        callListeners([&](ui::ProgramListViewListener& l) { l.itemMouseDrag(wrapper->row, event); });
}
} // namespace x52718_ui
