/*
 * Implements the program clipboard commands over the selected programs of the data centre's
 * library. Copy and cut serialise the first selected program and put its bytes on the clipboard
 * under programDataType. Paste reads bytes of that type back and rebuilds a program from them
 * before setting it. Cut, paste and clear each open a new undo transaction and perform their
 * actions on the application's undo manager.
 */
#include "menu/ProgramClipboardCommands.h"

#include "app/ApplicationUndoManager.h"
#include "app/CQVWClipboard.h"
#include "app/SelectedProgramStatus.h"
#include "app/SelectedTabStatus.h"
#include "app/actions/InitializeProgramDataAction.h"
#include "app/actions/SetProgramDataAction.h"
#include "data/DataCenter.h"

namespace x52718_menu
{
const juce::String ProgramClipboardCommands::programDataType { "x52718_ProgramData" };

namespace
{
const std::vector<unsigned int>& selection()
{
    return ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
}

bool programsCanBeEdited()
{
    // Tab index 0 is taken as the program tab. Cut, copy and clear use this guard, while paste
    // checks the tab and the selection itself, around its clipboard read.
    return ui::SelectedTabStatus::getInstance()->getSelectedTabIndex() == 0 && ! selection().empty();
}

int firstSelected()
{
    // Callers check that the selection is not empty first.
    return (int) selection().front();
}

void putOnClipboard(int programNumber)
{
    const auto bytes =
        x52718_data::DataCenter::getInstance()->libraryData.getProgramData(programNumber).serialize();
    CQVWClipboard clipboard;
    clipboard.setData(ProgramClipboardCommands::programDataType, bytes.block.getData(), bytes.block.getSize());
}

application::ApplicationUndoManager& undoManager()
{
    return *application::ApplicationUndoManager::getInstance();
}
} // namespace

bool ProgramClipboardCommands::copy()
{
    if (! programsCanBeEdited())
        return false;
    putOnClipboard(firstSelected());
    return true;
}

bool ProgramClipboardCommands::cut()
{
    if (! programsCanBeEdited())
        return false;
    const int program = firstSelected();
    putOnClipboard(program);
    // The clipboard is written before the initialising step, so the cut program survives there
    // after the library's copy is reset.
    undoManager().beginNewTransaction("CutProgramData");
    undoManager().perform(new x52718_action::InitializeProgramDataAction(program));
    return true;
}

bool ProgramClipboardCommands::paste()
{
    if (ui::SelectedTabStatus::getInstance()->getSelectedTabIndex() != 0)
        return false;

    CQVWClipboard clipboard;
    juce::MemoryBlock bytes;
    if (! clipboard.getData(programDataType, bytes) || selection().empty())
        return false;

    // Anything on the clipboard is outside input: bytes that are not a program container paste
    // nothing rather than a default program over the user's one.
    x52718_data::ProgramData pasted;
    if (! pasted.deserialize(data::SerializedData(bytes)))
        return false;

    undoManager().beginNewTransaction("PasteProgramData");
    undoManager().perform(new x52718_action::SetProgramDataAction(firstSelected(), pasted));
    return true;
}

bool ProgramClipboardCommands::clear()
{
    if (! programsCanBeEdited())
        return false;
    undoManager().beginNewTransaction("ClearProgramData");
    const auto programs = selection(); // a copy: the steps below notify the selection's observers
    for (const auto program : programs)
        undoManager().perform(new x52718_action::InitializeProgramDataAction((int) program));
    return true;
}
} // namespace x52718_menu
