#include "menu/ApplicationMenuCommands.h"

#include "app/ApplicationUndoManager.h"
#include "app/CQVWResource.h"
#include "app/ModalDialogState.h"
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
enum class Shortcut
{
    none,
    command,
    commandShift
};

struct CommandRow
{
    const char* nameKey; // message key; the debug window's name is a literal in every language
    const char* category;
    char key;            // lower-case character of the default key, 0 for none
    Shortcut shortcut;
    bool literalName;
};

// Indexed by command id; row 0 is not a command.
constexpr std::array<CommandRow, 37> commandRows { {
    { "", "", 0, Shortcut::none, false },
    { "MenuFileNew", "File", 'n', Shortcut::command, false },
    { "MenuFileOpen", "File", 'o', Shortcut::command, false },
    { "MenuFileSave", "File", 's', Shortcut::command, false },
    { "MenuFileSaveAs", "File", 's', Shortcut::commandShift, false },
    { "MenuFileLoadProgram", "File", 0, Shortcut::none, false },
    { "MenuFileSaveProgram", "File", 0, Shortcut::none, false },
    { "MenuFileLoadTuning", "File", 0, Shortcut::none, false },
    { "MenuFileSaveTuning", "File", 0, Shortcut::none, false },
    { "MenuFileImportTuningWindow", "File", 0, Shortcut::none, false },
    { "MenuFileImportTuning", "File", 0, Shortcut::none, false },
    { "MenuFileImportTuningMap", "File", 0, Shortcut::none, false },
    { "MenuFileExportTuning", "File", 0, Shortcut::none, false },
    { "MenuFileImportPresetFile", "File", 0, Shortcut::none, false },
    { "MenuFileImportTonewrightFile", "File", 0, Shortcut::none, false },
    { "MenuFileSavePreset", "File", 0, Shortcut::none, false },
    { "MenuFileExit", "File", 'q', Shortcut::command, false },
    { "MenuFileTuningTemplate", "File", 0, Shortcut::none, false },
    { "MenuEditUndo", "Edit", 'z', Shortcut::command, false },
    { "MenuEditRedo", "Edit", 'z', Shortcut::commandShift, false },
    { "MenuEditCut", "Edit", 'x', Shortcut::command, false },
    { "MenuEditCopy", "Edit", 'c', Shortcut::command, false },
    { "MenuEditPaste", "Edit", 'v', Shortcut::command, false },
    { "MenuEditClear", "Edit", 0, Shortcut::none, false },
    { "MenuEditProgramTuning", "Edit", 0, Shortcut::none, false },
    { "MenuMidiReceiveLibrary", "MIDI", 'l', Shortcut::command, false },
    { "MenuMidiWriteLibrary", "MIDI", 't', Shortcut::command, false },
    { "MenuMidiReceiveProgram", "MIDI", 0, Shortcut::none, false },
    { "MenuMidiWriteProgram", "MIDI", 0, Shortcut::none, false },
    { "MenuMidiReceiveTuning", "MIDI", 0, Shortcut::none, false },
    { "MenuMidiWriteTuning", "MIDI", 0, Shortcut::none, false },
    { "MenuMidiTransCurrentTuning", "MIDI", 0, Shortcut::none, false },
    { "MenuOptionPreferences", "Option", ',', Shortcut::command, false },
    { "MenuOptionOpenPresetWindow", "Option", 'p', Shortcut::command, false },
    { "MenuOptionAbout", "Option", 0, Shortcut::none, false },
    { "MenuOptionDeletePresetFile", "Option", 0, Shortcut::none, false },
    { "Open Debug Window", "Option", 0, Shortcut::none, true },
} };

int modifierFlags(Shortcut shortcut)
{
    switch (shortcut)
    {
        case Shortcut::command: return juce::ModifierKeys::commandModifier;
        case Shortcut::commandShift: return juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;
        case Shortcut::none: break;
    }
    return 0;
}

// Names are looked up once, on the first request, and kept for the life of the program.
const std::array<juce::String, 37>& commandNames()
{
    static const std::array<juce::String, 37> names = [] {
        std::array<juce::String, 37> built;
        for (size_t id = 1; id < commandRows.size(); ++id)
            built[id] = commandRows[id].literalName ? juce::String(commandRows[id].nameKey)
                                                    : CQVWResource::getString(commandRows[id].nameKey);
        return built;
    }();
    return names;
}

bool isCommandId(juce::CommandID id)
{
    return id >= ApplicationMenuCommands::firstCommandId && id <= ApplicationMenuCommands::lastCommandId;
}

size_t selectionCount()
{
    return ui::SelectedProgramStatus::getInstance()->getSelectedPrograms().size();
}

bool programTabShown()
{
    return ui::SelectedTabStatus::getInstance()->getSelectedTabIndex() == 0;
}

struct MenuArea
{
    bool (*performs)(juce::CommandID);
    bool (*perform)(ApplicationMenuCommands&, juce::CommandID);
};

constexpr std::array<MenuArea, 5> areas { {
    { FileCommands::performs, FileCommands::perform },
    { TuningFileCommands::performs, TuningFileCommands::perform },
    { EditCommands::performs, EditCommands::perform },
    { MidiCommands::performs, MidiCommands::perform },
    { OptionCommands::performs, OptionCommands::perform },
} };
} // namespace

ApplicationMenuCommands::~ApplicationMenuCommands()
{
    // No dialog content may outlive the look-and-feel it uses.
    tuningImportContent.reset();
    tuningTemplateContent.reset();
}

juce::ApplicationCommandTarget* ApplicationMenuCommands::getNextCommandTarget()
{
    return juce::JUCEApplication::getInstance();
}

void ApplicationMenuCommands::getAllCommands(juce::Array<juce::CommandID>& ids)
{
    for (juce::CommandID id = firstCommandId; id <= lastCommandId; ++id)
        ids.add(id);
}

void ApplicationMenuCommands::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    if (! isCommandId(id))
        return;

    const auto& row = commandRows[(size_t) id];
    // A shortcut does not flash its menu's title: the flash costs a paint at the key and another
    // one 200 ms later, on every Ctrl+Z in the microtuning tab.
    info.setInfo(commandNames()[(size_t) id], {}, row.category, juce::ApplicationCommandInfo::dontTriggerVisualFeedback);
    if (row.key != 0)
        info.addDefaultKeypress(row.key, juce::ModifierKeys(modifierFlags(row.shortcut)));
    info.setActive(isEnabledByRule(id) && hasPerformPath(id));
}

bool ApplicationMenuCommands::isEnabledByRule(juce::CommandID id)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return false;

    switch (id)
    {
        case 5:
        case 6:
        case 24:
            return selectionCount() == 1;
        case 18:
            return application::ApplicationUndoManager::getInstance()->canUndo();
        case 19:
            return application::ApplicationUndoManager::getInstance()->canRedo();
        case 20:
        case 21:
        case 22:
            return programTabShown() && selectionCount() == 1;
        case 23:
            return programTabShown() && selectionCount() >= 1;
        case 27:
        case 28:
            return selectionCount() >= 1;
        default:
            return true;
    }
}

bool ApplicationMenuCommands::hasPerformPath(juce::CommandID id)
{
    for (const auto& area : areas)
        if (area.performs(id))
            return true;
    return false;
}

bool ApplicationMenuCommands::perform(const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    // A command that slipped past the enabling rule while a dialog is up is swallowed.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return true;
    if (! isCommandId(info.commandID))
        return false;

    for (const auto& area : areas)
        if (area.performs(info.commandID))
            return area.perform(*this, info.commandID);
    return false; // not performed by this build
}
} // namespace x52718_menu
