/*
 * Turns the shared selected-program status into the current program, and writes drag reorders and
 * copies into the library as undoable actions. Each drag method first opens a named transaction on
 * the application undo manager and then performs one action per program it writes, so a whole drop
 * undoes as one step. dragInsert and dragCopy read their sources from a copy of the library taken
 * before the first write. dragInsert then calls renumberFavorite for every favourite slot, inside
 * the same transaction.
 */
#include "ui/program/ProgramListController.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "app/SelectedProgramStatus.h"
#include "app/actions/SetFavoriteParameterAction.h"
#include "app/actions/SetProgramDataAction.h"
#include "data/DataCenter.h"
#include "data/LibraryData.h"
#include "ui/program/DragDescription.h"

namespace x52718_ui
{
namespace
{
// Bounds the size check and the position loop of dragInsert, and the valid range of a favourite's
// number.
constexpr int programCount = x52718_data::LibraryData::programCount;

void perform(juce::UndoableAction* action)
{
    application::ApplicationUndoManager::getInstance()->perform(action);
}

void beginTransaction(const juce::String& name)
{
    application::ApplicationUndoManager::getInstance()->beginNewTransaction(name);
}

// The library answers its spare program, with the error text, for a number outside it.
const x52718_data::ProgramData& programOf(x52718_data::LibraryData& snapshot, int number)
{
    return snapshot.getProgramData(number);
}
} // namespace

// Selecting programs 3 and 7 together clears the current program; selecting only 7 makes 7
// current.
void ProgramListController::selectionChanged()
{
    const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    auto* current = x52718_data::CurrentProgramData::getInstance();
    if (selected.size() == 1)
        current->selectLibraryProgram(static_cast<int>(selected.front()));
    else
        current->clearSelection();
}

void ProgramListController::refreshSelection()
{
    // Clearing first means selectLibraryProgram always sees a change, even when the selected
    // program was already current.
    x52718_data::CurrentProgramData::getInstance()->clearSelection();
    selectionChanged();
}

void ProgramListController::dragInsert(const std::vector<int>& order)
{
    // A wrong-sized order returns before any transaction is opened, so nothing reaches the undo
    // history.
    if (static_cast<int>(order.size()) != programCount)
        return;

    beginTransaction("DragInsert");
    // Without the copy, order {1, 0, …} would write old program 1 into position 0, and position 1
    // would then read that new program instead of old program 0.
    auto snapshot = *library;
    for (int position = 0; position < programCount; ++position)
        if (order[(size_t) position] != position)
            perform(new x52718_action::SetProgramDataAction(position, programOf(snapshot, order[(size_t) position])));

    for (int slot = 0; slot < (int) x52718_data::FavoriteData::slotCount; ++slot)
        renumberFavorite(slot, order);
}

void ProgramListController::renumberFavorite(int slot, const std::vector<int>& order)
{
    const int favourite = library->favoriteData.programNumbers[(size_t) slot];
    if (favourite < 0 || favourite >= programCount)
        return;

    // Example: for favourite 5 and order[2] == 5, moved becomes 2 and the slot is rewritten; a
    // favourite found at its own position is skipped.
    int moved = 0;
    for (size_t position = 0; position < order.size(); ++position)
        if (order[position] == favourite)
        {
            moved = static_cast<int>(position);
            break;
        }

    if (moved != favourite)
        perform(new x52718_action::SetFavoriteParameterAction(0, slot, moved));
}

void ProgramListController::dragCopy(const std::map<int, int>& targets)
{
    beginTransaction("DragCopy");
    auto snapshot = *library;
    // The map visits targets in ascending order, one action for each.
    for (const auto& [target, source] : targets)
        perform(new x52718_action::SetProgramDataAction(target, programOf(snapshot, source)));
}

void ProgramListController::dragCopyPreset(const std::map<int, int>& targets)
{
    beginTransaction("DragCopyPreset");
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    for (const auto& [target, code] : targets)
    {
        // Example: code 2051 (2 << 10 | 3) gives preset 2, program 3.
        const int presetIndex = ui::DragDescription::presetIndexOf(code);
        const int programIndex = ui::DragDescription::programIndexOf(code);
        auto& preset = presets.getPresetData(presetIndex);
        perform(new x52718_action::SetProgramDataAction(target, preset.getProgramData(programIndex)));
    }
}
} // namespace x52718_ui
