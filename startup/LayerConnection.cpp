#include "startup/LayerConnection.h"

#include "menu/ApplicationServices.h"
#include "startup/StartupConfiguration.h"
#include "startup/sorvatoneLibrarianApplication.h"
#include "ui/dialogs/DialogFilePrompts.h"
#include "ui/dialogs/MidiCommunicationWindow.h"

namespace startup
{
namespace
{
class StartupServices : public x52718_menu::ApplicationServices
{
public:
    bool confirmQuit() override { return sorvatoneLibrarianApplication::confirmQuit(); }
    void quitApplication() override { sorvatoneLibrarianApplication::quitApplication(); }
    void applyMidiPreferences() override { ::applyMidiPreferences(); }
    void applyProgramListHeight() override { ::applyProgramListHeight(); }
};
} // namespace

void connectLayers()
{
    ui::MidiCommunicationWindow::install();
    ui::DialogFilePrompts::install();
    static StartupServices services;
    x52718_menu::ApplicationServices::set(&services);
}
} // namespace startup
