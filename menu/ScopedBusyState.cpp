/*
 * Saves the busy flag on construction and restores it on destruction, so a nested busy state puts
 * back the outer one's true rather than clearing it; each change refreshes the command status.
 */
#include "menu/ScopedBusyState.h"

#include "menu/ApplicationMenuManager.h"
#include "midi/MidiCommunicationManager.h"

namespace x52718_menu
{
ScopedBusyState::ScopedBusyState() : wasBusy(x52718_midi::MidiCommunicationManager::getInstance()->busy)
{
    x52718_midi::MidiCommunicationManager::getInstance()->busy = true;
    ApplicationMenuManager::getInstance()->refreshCommandStatus();
}

ScopedBusyState::~ScopedBusyState()
{
    x52718_midi::MidiCommunicationManager::getInstance()->busy = wasBusy;
    ApplicationMenuManager::getInstance()->refreshCommandStatus();
}
} // namespace x52718_menu
