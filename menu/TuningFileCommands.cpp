#include "menu/TuningFileCommands.h"

#include "app/CQVWResource.h"
#include "app/ModalDialogState.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/ModalDialogRunner.h"
#include "menu/ScalaTuningCommands.h"
#include "menu/TuningSlotFileCommands.h"
#include "tuning/TuningImportComponent.h"
#include "tuning/TuningTemplateComponent.h"

#include <algorithm>
#include <initializer_list>

namespace x52718_menu
{
namespace
{
constexpr std::initializer_list<juce::CommandID> tuningFilePerformedIds { 7, 8, 9, 10, 11, 12, 17 };

// Shows a tuning dialog's content, held in `holder` while its dialog is up, with the commands'
// look-and-feel in the scheme of the connected instrument.
void showTuningDialog(ApplicationMenuCommands& commands, std::unique_ptr<juce::Component>& holder,
                      std::unique_ptr<juce::Component> content, const char* titleKey)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    const ScopedModalState modal;
    holder = std::move(content);
    if (x52718_ui::DefaultLookAndFeel::isDarkDevice())
        commands.lookAndFeel.applyDarkColourScheme();
    else
        commands.lookAndFeel.applyStandardColourScheme();
    holder->setLookAndFeel(&commands.lookAndFeel);
    runModalContent(CQVWResource::getString(titleKey), *holder);
    holder.reset();
}
} // namespace

bool TuningFileCommands::performs(juce::CommandID id)
{
    return std::find(tuningFilePerformedIds.begin(), tuningFilePerformedIds.end(), id) != tuningFilePerformedIds.end();
}

bool TuningFileCommands::perform(ApplicationMenuCommands& commands, juce::CommandID id)
{
    switch (id)
    {
        case 7: TuningSlotFileCommands::loadTuning(); return true;
        case 8: TuningSlotFileCommands::saveTuning(); return true;
        case 9:
            // The dialog's buttons run the menu's own imports, whose choosers open above it.
            showTuningDialog(commands, commands.tuningImportContent,
                             std::make_unique<TuningImportComponent>([&commands] { commands.importTuning(); },
                                                                     [&commands] { commands.importTuningMap(); }),
                             "ImportTuningDialogTitle");
            return true;
        case 10: commands.importTuning(); return true;
        case 11: commands.importTuningMap(); return true;
        case 12: commands.exportTuning(); return true;
        case 17:
            showTuningDialog(commands, commands.tuningTemplateContent, std::make_unique<TuningTemplateComponent>(),
                             "TuningTemplateDialogTitle");
            return true;
        default: return false;
    }
}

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
