/*
 * Dispatches the tuning file commands. Load and save go to TuningSlotFileCommands, the Scala
 * imports and export go to ScalaTuningCommands through ApplicationMenuCommands, and the import and
 * template windows open as modal dialogs. While a dialog is shown, its content is owned by a
 * member of the commands object. The content takes the shared look-and-feel once its colour scheme
 * is set, and it is destroyed as soon as the dialog ends.
 */
#include "menu/TuningFileCommands.h"

#include "data/CQVWResource.h"
#include "base/ModalDialogState.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/CommandIds.h"
#include "menu/ModalDialogRunner.h"
#include "menu/ScalaTuningCommands.h"
#include "menu/TuningSlotFileCommands.h"
#include "tuning/TuningImportComponent.h"
#include "tuning/TuningTemplateComponent.h"

#include <memory>

namespace x52718_menu
{
namespace
{
// Shows a tuning dialog's content, held in `holder` while its dialog is up, with the commands'
// look-and-feel in the scheme of the connected instrument.
void showTuningDialog(ApplicationMenuCommands& commands, std::unique_ptr<juce::Component>& holder,
                      std::unique_ptr<juce::Component> content, const char* titleKey)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    // The modal state is held across the whole dialog, so the scope inside runModalContent nests
    // within it and the state stays set until this function returns.
    const ui::ModalDialogState::ScopedOpen modal;
    holder = std::move(content);
    if (x52718_ui::DefaultLookAndFeel::isDarkDevice())
        commands.lookAndFeel.applyDarkColourScheme();
    else
        commands.lookAndFeel.applyStandardColourScheme();
    // The scheme is applied before the content takes the look-and-feel, so the content paints in
    // the chosen colours from the start.
    holder->setLookAndFeel(&commands.lookAndFeel);
    runModalContent(CQVWResource::getString(titleKey), *holder);
    // The content is destroyed while the modal state is still held, before the ScopedOpen is
    // released.
    holder.reset();
}
} // namespace

bool TuningFileCommands::perform(ApplicationMenuCommands& commands, juce::CommandID id)
{
    switch (id)
    {
        case CommandIds::fileLoadTuning: TuningSlotFileCommands::loadTuning(); return true;
        case CommandIds::fileSaveTuning: TuningSlotFileCommands::saveTuning(); return true;
        case CommandIds::fileImportTuningWindow:
            // The dialog's buttons run the menu's own imports, whose choosers open above it.
            showTuningDialog(commands, commands.tuningImportContent,
                             std::make_unique<TuningImportComponent>([&commands] { commands.importTuning(); },
                                                                     [&commands] { commands.importTuningMap(); }),
                             "ImportTuningDialogTitle");
            return true;
        case CommandIds::fileImportTuning: commands.importTuning(); return true;
        case CommandIds::fileImportTuningMap: commands.importTuningMap(); return true;
        case CommandIds::fileExportTuning: commands.exportTuning(); return true;
        case CommandIds::fileTuningTemplate:
            showTuningDialog(commands, commands.tuningTemplateContent, std::make_unique<TuningTemplateComponent>(),
                             "TuningTemplateDialogTitle");
            return true;
        default: jassertfalse; return false; // the command table sent an id of another area
    }
}

// These members forward to ScalaTuningCommands, and they are what the import dialog's buttons
// call.
void ApplicationMenuCommands::importTuning()
{
    ScalaTuningCommands::importTuning();
}

void ApplicationMenuCommands::importTuningMap()
{
    ScalaTuningCommands::importTuningMap();
}

void ApplicationMenuCommands::exportTuning()
{
    ScalaTuningCommands::exportTuning();
}
} // namespace x52718_menu
