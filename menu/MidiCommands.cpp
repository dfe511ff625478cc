#include "menu/MidiCommands.h"

#include "app/ApplicationUndoManager.h"
#include "app/DataChangeBroadcaster.h"
#include "app/actions/SetLibraryDataAction.h"
#include "data/LibraryData.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/ScopedBusyState.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/ReceiveLibraryProcess.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace x52718_menu
{
namespace
{
constexpr std::initializer_list<juce::CommandID> performedIds { 25 };

bool receiveLibrary()
{
    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    // Held on the heap: a library is a few hundred kilobytes.
    auto received = std::make_unique<x52718_data::LibraryData>();

    int result = 1;
    {
        // Live values are dropped from before the process exists until after it is gone.
        ScopedBusyState busy;
        auto process = std::make_unique<x52718_midi::ReceiveLibraryProcess>(*received);
        result = communication->execute(*process);
    }

    // A failed or cancelled exchange has been reported by the progress dialog; nothing changes.
    if (result == 0)
    {
        auto* undoManager = application::ApplicationUndoManager::getInstance();
        undoManager->beginNewTransaction("Receive Library");
        undoManager->perform(new x52718_action::SetLibraryDataAction(*received));
        data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    }
    return true;
}
} // namespace

bool MidiCommands::performs(juce::CommandID id)
{
    return std::find(performedIds.begin(), performedIds.end(), id) != performedIds.end();
}

bool MidiCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        case 25: return receiveLibrary();
        default: return false;
    }
}
} // namespace x52718_menu
