#include "menu/FileCommands.h"

#include "app/FileOperations.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/ApplicationServices.h"
#include "menu/CommandIds.h"
#include "menu/LibraryFileCommands.h"
#include "menu/PresetFileCommands.h"
#include "menu/ProgramFileCommands.h"


namespace x52718_menu
{
namespace
{
void exitApplication()
{
    // The same decision as the window's close button and a quit asked for by the system. A quit
    // that is refused (Cancel to the question, a file handed over meanwhile) was still carried
    // out as a command: it asked.
    auto* application = ApplicationServices::get();
    if (application != nullptr && application->confirmQuit())
        application->quitApplication();
}
} // namespace

bool FileCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        case CommandIds::fileNew: LibraryFileCommands::newLibrary(); return true;
        case CommandIds::fileOpen: LibraryFileCommands::open(); return true;
        case CommandIds::fileSave: saveLibrary(); return true; // a failed write is reported by the save itself
        case CommandIds::fileSaveAs: saveLibraryAs(); return true;
        case CommandIds::fileLoadProgram: ProgramFileCommands::loadProgram(); return true;
        case CommandIds::fileSaveProgram: ProgramFileCommands::saveProgram(); return true;
        case CommandIds::fileImportPresetFile: PresetFileCommands::importPresetFile(); return true;
        case CommandIds::fileImportTonewrightFile: LibraryFileCommands::importTonewrightFile(); return true;
        case CommandIds::fileSavePreset: PresetFileCommands::savePreset(); return true;
        case CommandIds::fileExit: exitApplication(); return true;
        default: jassertfalse; return false; // the command table sent an id of another area
    }
}
} // namespace x52718_menu
