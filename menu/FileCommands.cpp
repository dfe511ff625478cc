#include "menu/FileCommands.h"

#include "app/FileOperations.h"
#include "app/sorvatoneLibrarianApplication.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/LibraryFileCommands.h"
#include "menu/PresetFileCommands.h"
#include "menu/ProgramFileCommands.h"

#include <algorithm>
#include <initializer_list>

namespace x52718_menu
{
namespace
{
constexpr std::initializer_list<juce::CommandID> filePerformedIds { 1, 2, 3, 4, 5, 6, 13, 14, 15, 16 };

bool exitApplication()
{
    // The same decision as the window's close button and a quit asked for by the system.
    if (! sorvatoneLibrarianApplication::confirmQuit())
        return false;
    sorvatoneLibrarianApplication::quitApplication();
    return true;
}
} // namespace

bool FileCommands::performs(juce::CommandID id)
{
    return std::find(filePerformedIds.begin(), filePerformedIds.end(), id) != filePerformedIds.end();
}

bool FileCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        case 1: LibraryFileCommands::newLibrary(); return true;
        case 2: LibraryFileCommands::open(); return true;
        case 3: saveLibrary(); return true; // a failed write is reported by the save itself
        case 4: saveLibraryAs(); return true;
        case 5: ProgramFileCommands::loadProgram(); return true;
        case 6: ProgramFileCommands::saveProgram(); return true;
        case 13: PresetFileCommands::importPresetFile(); return true;
        case 14: LibraryFileCommands::importTonewrightFile(); return true;
        case 15: PresetFileCommands::savePreset(); return true;
        case 16: return exitApplication();
        default: return false;
    }
}
} // namespace x52718_menu
