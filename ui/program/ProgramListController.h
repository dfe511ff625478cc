#pragma once

#include "ui/program/ProgramListControllerInterface.h"

namespace x52718_data
{
class LibraryData;
}

namespace x52718_ui
{
// Turns the program list's selection into the current program (which sends it to the
// instrument) and performs reorders and copies on the library through the undo manager.
class ProgramListController : public ui::ProgramListControllerInterface
{
public:
    explicit ProgramListController(x52718_data::LibraryData* libraryToUse) : library(libraryToUse) {}
    ~ProgramListController() override {}

    // Exactly one selected program becomes current; none or several clear the current program.
    void selectionChanged() override;
    // As selectionChanged, but the selected program is made current (and sent) again even when
    // it already is.
    void refreshSelection() override;

    // Transaction "DragInsert": rewrites every position whose program changes and renumbers the
    // favourites so that each keeps pointing at its program. An order of other than 200 entries
    // is refused.
    void dragInsert(const std::vector<int>& order) override;
    // Transaction "DragCopy": sources are read from a snapshot taken before the first write, so an
    // overlapping block copies the programs as they were.
    void dragCopy(const std::map<int, int>& targets) override;
    // Transaction "DragCopyPreset".
    void dragCopyPreset(const std::map<int, int>& targets) override;

    // The slot's new number is the position its program moved to (0 when it is not in the order);
    // a favourite of 200 or more names no library program and is left alone.
    void renumberFavorite(int slot, const std::vector<int>& order);

private:
    x52718_data::LibraryData* library;
};
} // namespace x52718_ui
