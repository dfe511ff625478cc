/*
 * Swaps the whole library for a received one as an undoable step, keeping a full copy of the
 * previous library for undo.
 */
#include "app/actions/SetLibraryDataAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

namespace x52718_action
{
SetLibraryDataAction::SetLibraryDataAction(const x52718_data::LibraryData& library) : newLibrary(library) {}

bool SetLibraryDataAction::perform()
{
    auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    // Copied first, so undo restores every program, tuning and favourite at once.
    oldLibrary = library;
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    library = newLibrary;
    EditedFlagRule::endPerform();
    return true;
}

bool SetLibraryDataAction::undo()
{
    x52718_data::DataCenter::getInstance()->libraryData = oldLibrary;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
