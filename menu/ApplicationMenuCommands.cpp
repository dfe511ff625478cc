/*
 * Table-driven command target for the application menu: one constexpr row per command id holds its
 * name key, category, default key, modifiers and the class that performs it. The JUCE command
 * manager asks getAllCommands for the ids, getCommandInfo for a row's name, keypress and enabled
 * state, and perform to run one. perform forwards to the file, tuning-file, edit, MIDI or option
 * command class through performIn. Enabling depends on whether a modal dialog is open, on the undo
 * history, on the selected tab and on how many programs are selected. A row is found at its id
 * minus CommandIds::first, and a compile-time check keeps that valid.
 */
#include "menu/ApplicationMenuCommands.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "app/SelectedTabStatus.h"
#include "menu/EditCommands.h"
#include "menu/FileCommands.h"
#include "menu/MidiCommands.h"
#include "menu/OptionCommands.h"
#include "menu/TuningFileCommands.h"

#include <array>

namespace x52718_menu
{
namespace
{
// Which modifiers go with a row's default key; modifierFlags turns this into JUCE flags.
enum class Shortcut
{
    none,
    command,
    commandShift
};

// The class that performs a command.
enum class MenuArea
{
    file,
    tuningFile,
    edit,
    midi,
    option
};

// One command's fixed description; the table below holds exactly one row per command id.
struct CommandRow
{
    juce::CommandID id;
    const char* nameKey; // message key; the debug window's name is a literal in every language
    const char* category;
    char key;            // lower-case character of the default key, 0 for none
    // Every row with key 0 uses none, and every row with a key uses command or commandShift.
    Shortcut shortcut;
    // Selects whether commandNames shows nameKey as the text itself or looks it up through
    // CQVWResource.
    bool literalName;
    // Which command class performIn forwards the command to.
    MenuArea area;
};

// In id order, so that a command's row is found from its id.
constexpr std::array<CommandRow, CommandIds::count> commandRows { {
    { CommandIds::fileNew, "MenuFileNew", "File", 'n', Shortcut::command, false, MenuArea::file },
    { CommandIds::fileOpen, "MenuFileOpen", "File", 'o', Shortcut::command, false, MenuArea::file },
    { CommandIds::fileSave, "MenuFileSave", "File", 's', Shortcut::command, false, MenuArea::file },
    { CommandIds::fileSaveAs, "MenuFileSaveAs", "File", 's', Shortcut::commandShift, false, MenuArea::file },
    { CommandIds::fileLoadProgram, "MenuFileLoadProgram", "File", 0, Shortcut::none, false, MenuArea::file },
    { CommandIds::fileSaveProgram, "MenuFileSaveProgram", "File", 0, Shortcut::none, false, MenuArea::file },
    { CommandIds::fileLoadTuning, "MenuFileLoadTuning", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::fileSaveTuning, "MenuFileSaveTuning", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::fileImportTuningWindow, "MenuFileImportTuningWindow", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::fileImportTuning, "MenuFileImportTuning", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::fileImportTuningMap, "MenuFileImportTuningMap", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::fileExportTuning, "MenuFileExportTuning", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::fileImportPresetFile, "MenuFileImportPresetFile", "File", 0, Shortcut::none, false, MenuArea::file },
    { CommandIds::fileImportTonewrightFile, "MenuFileImportTonewrightFile", "File", 0, Shortcut::none, false, MenuArea::file },
    { CommandIds::fileSavePreset, "MenuFileSavePreset", "File", 0, Shortcut::none, false, MenuArea::file },
    { CommandIds::fileExit, "MenuFileExit", "File", 'q', Shortcut::command, false, MenuArea::file },
    { CommandIds::fileTuningTemplate, "MenuFileTuningTemplate", "File", 0, Shortcut::none, false, MenuArea::tuningFile },
    { CommandIds::editUndo, "MenuEditUndo", "Edit", 'z', Shortcut::command, false, MenuArea::edit },
    { CommandIds::editRedo, "MenuEditRedo", "Edit", 'z', Shortcut::commandShift, false, MenuArea::edit },
    { CommandIds::editCut, "MenuEditCut", "Edit", 'x', Shortcut::command, false, MenuArea::edit },
    { CommandIds::editCopy, "MenuEditCopy", "Edit", 'c', Shortcut::command, false, MenuArea::edit },
    { CommandIds::editPaste, "MenuEditPaste", "Edit", 'v', Shortcut::command, false, MenuArea::edit },
    { CommandIds::editClear, "MenuEditClear", "Edit", 0, Shortcut::none, false, MenuArea::edit },
    { CommandIds::editProgramTuning, "MenuEditProgramTuning", "Edit", 0, Shortcut::none, false, MenuArea::edit },
    { CommandIds::midiReceiveLibrary, "MenuMidiReceiveLibrary", "MIDI", 'l', Shortcut::command, false, MenuArea::midi },
    { CommandIds::midiWriteLibrary, "MenuMidiWriteLibrary", "MIDI", 't', Shortcut::command, false, MenuArea::midi },
    { CommandIds::midiReceiveProgram, "MenuMidiReceiveProgram", "MIDI", 0, Shortcut::none, false, MenuArea::midi },
    { CommandIds::midiWriteProgram, "MenuMidiWriteProgram", "MIDI", 0, Shortcut::none, false, MenuArea::midi },
    { CommandIds::midiReceiveTuning, "MenuMidiReceiveTuning", "MIDI", 0, Shortcut::none, false, MenuArea::midi },
    { CommandIds::midiWriteTuning, "MenuMidiWriteTuning", "MIDI", 0, Shortcut::none, false, MenuArea::midi },
    { CommandIds::midiTransCurrentTuning, "MenuMidiTransCurrentTuning", "MIDI", 0, Shortcut::none, false, MenuArea::midi },
    { CommandIds::optionPreferences, "MenuOptionPreferences", "Option", ',', Shortcut::command, false, MenuArea::option },
    { CommandIds::optionOpenPresetWindow, "MenuOptionOpenPresetWindow", "Option", 'p', Shortcut::command, false, MenuArea::option },
    { CommandIds::optionAbout, "MenuOptionAbout", "Option", 0, Shortcut::none, false, MenuArea::option },
    { CommandIds::optionDeletePresetFile, "MenuOptionDeletePresetFile", "Option", 0, Shortcut::none, false, MenuArea::option },
    { CommandIds::optionOpenDebugWindow, "Open Debug Window", "Option", 0, Shortcut::none, true, MenuArea::option },
} };

// Row i must carry id first + i, so rowIndex can index the table directly; an inserted or
// reordered row stops the build through the static_assert below.
constexpr bool rowsInIdOrder()
{
    for (size_t index = 0; index < commandRows.size(); ++index)
        if (commandRows[index].id != CommandIds::first + (int) index)
            return false;
    return true;
}
static_assert(rowsInIdOrder(), "every command id has its row, in id order");

// Bounds check needed before rowIndex; ids outside first..last do not belong to this table.
bool isCommandId(juce::CommandID id)
{
    return id >= CommandIds::first && id <= CommandIds::last;
}

// Offset of the id from the first command id. For example, CommandIds::first + 3 gives row 3,
// fileSaveAs. It is only valid after isCommandId has passed.
size_t rowIndex(juce::CommandID id)
{
    return (size_t) (id - CommandIds::first);
}

// commandShift combines both bits, and none gives 0; getCommandInfo only calls this for rows that
// have a key.
int modifierFlags(Shortcut shortcut)
{
    switch (shortcut)
    {
        case Shortcut::command: return juce::ModifierKeys::commandModifier;
        case Shortcut::commandShift: return juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;
        case Shortcut::none: break;
    }
    // Reached for Shortcut::none, and for any value outside the enumerators.
    return 0;
}

// Names are looked up once, on the first request, and kept for the life of the program.
const std::array<juce::String, CommandIds::count>& commandNames()
{
    // The lambda runs once, under C++'s thread-safe initialization of function-local statics.
    static const std::array<juce::String, CommandIds::count> names = [] {
        std::array<juce::String, CommandIds::count> built;
        for (size_t index = 0; index < commandRows.size(); ++index)
            built[index] = commandRows[index].literalName ? juce::String(commandRows[index].nameKey)
                                                          : CQVWResource::getString(commandRows[index].nameKey);
        return built;
    }();
    return names;
}

// Read from the selection singleton on every call, so enabling follows the selection as it stands
// when the manager asks.
size_t selectionCount()
{
    return ui::SelectedProgramStatus::getInstance()->getSelectedPrograms().size();
}

// Tab index 0 counts as the program tab; cut, copy, paste and clear are only enabled there.
bool programTabShown()
{
    return ui::SelectedTabStatus::getInstance()->getSelectedTabIndex() == 0;
}

// Each command class gets this object and the id, and its result is returned unchanged.
bool performIn(MenuArea area, ApplicationMenuCommands& commands, juce::CommandID id)
{
    switch (area)
    {
        case MenuArea::file: return FileCommands::perform(commands, id);
        case MenuArea::tuningFile: return TuningFileCommands::perform(commands, id);
        case MenuArea::edit: return EditCommands::perform(commands, id);
        case MenuArea::midi: return MidiCommands::perform(commands, id);
        case MenuArea::option: return OptionCommands::perform(commands, id);
    }
    // Only reached if area holds a value outside the enumerators.
    return false;
}
} // namespace

ApplicationMenuCommands::~ApplicationMenuCommands()
{
    // No dialog content may outlive the look-and-feel it uses.
    tuningImportContent.reset();
    tuningTemplateContent.reset();
}

// Commands not handled here are passed on to the running JUCEApplication instance.
juce::ApplicationCommandTarget* ApplicationMenuCommands::getNextCommandTarget()
{
    return juce::JUCEApplication::getInstance();
}

// Ids are added in table order, which the compile-time check makes ascending id order.
void ApplicationMenuCommands::getAllCommands(juce::Array<juce::CommandID>& ids)
{
    for (const auto& row : commandRows)
        ids.add(row.id);
}

void ApplicationMenuCommands::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    // An id outside the table leaves info untouched.
    if (! isCommandId(id))
        return;

    const auto& row = commandRows[rowIndex(id)];
    // A shortcut does not flash its menu's title: the flash costs a paint at the key and another
    // one 200 ms later, on every Ctrl+Z in the microtuning tab.
    info.setInfo(commandNames()[rowIndex(id)], {}, row.category, juce::ApplicationCommandInfo::dontTriggerVisualFeedback);
    // Rows with key 0 get no default keypress. For example, fileSaveAs registers Command+Shift+S,
    // while fileSave registers Command+S.
    if (row.key != 0)
        info.addDefaultKeypress(row.key, juce::ModifierKeys(modifierFlags(row.shortcut)));
    // Recomputed on each query, so it reflects the dialog state, selection and undo history at
    // that moment.
    info.setActive(isEnabledByRule(id));
}

bool ApplicationMenuCommands::isEnabledByRule(juce::CommandID id)
{
    // Any open modal dialog disables every command; the cases below only apply when none is open.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return false;

    switch (id)
    {
        // These act on one program: they are disabled with no program or with two or more programs
        // selected.
        case CommandIds::fileLoadProgram:
        case CommandIds::fileSaveProgram:
        case CommandIds::editProgramTuning:
            return selectionCount() == 1;
        // These follow the undo manager, so Undo is disabled when there is nothing to undo.
        case CommandIds::editUndo:
            return application::ApplicationUndoManager::getInstance()->canUndo();
        case CommandIds::editRedo:
            return application::ApplicationUndoManager::getInstance()->canRedo();
        // These need the program tab shown and exactly one program selected; two selected programs
        // on tab 0 disable them.
        case CommandIds::editCut:
        case CommandIds::editCopy:
        case CommandIds::editPaste:
            return programTabShown() && selectionCount() == 1;
        // Clear accepts any non-empty selection, still only on the program tab.
        case CommandIds::editClear:
            return programTabShown() && selectionCount() >= 1;
        // MIDI program transfer accepts one or more selected programs on any tab.
        case CommandIds::midiReceiveProgram:
        case CommandIds::midiWriteProgram:
            return selectionCount() >= 1;
        // Every other command in the table, such as open, save, library transfer and options, is
        // enabled whenever no dialog is open.
        default:
            return true;
    }
}

// Called by the command manager for a menu pick or a default keypress.
bool ApplicationMenuCommands::perform(const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    // A command that slipped past the enabling rule while a dialog is up is swallowed.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return true;
    // Returning false reports an id that is not in the table as not handled by this target.
    if (! isCommandId(info.commandID))
        return false;

    // The row gives the command class, and that class decides what the id does.
    return performIn(commandRows[rowIndex(info.commandID)].area, *this, info.commandID);
}
} // namespace x52718_menu
