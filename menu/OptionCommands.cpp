#include "menu/OptionCommands.h"

#include "data/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "data/DataCenter.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileManager.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/ApplicationServices.h"
#include "menu/CommandIds.h"
#include "menu/ModalDialogRunner.h"
#include "midi/MidiDeviceManager.h"
#include "ui/dialogs/AboutComponent.h"
#include "ui/window/DebugWindowManager.h"
#include "ui/dialogs/PreferencesEditComponent.h"
#include "ui/presets/PresetWindowManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace x52718_menu
{
namespace
{
// OK has stored the values; then the file is written, the MIDI settings go to the device manager
// (a search starts in automatic mode) and the lists take the row height. Cancel changes nothing
// that lasts.
void showPreferences()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    int result = 0;
    {
        auto content = std::make_unique<PreferencesEditComponent>();
        result = runModalContent(CQVWResource::getString("PreferencesDialogTitle"), *content);
    }
    if (result == 0)
        return;

    auto* preferences = x52718_preferences::PreferencesData::getInstance();
    preferences->save();
    auto* application = ApplicationServices::get();
    if (application != nullptr)
        application->applyMidiPreferences();
    if (preferences->getBool(x52718_preferences::MidiPortAutoScanKey, true))
        midi::MidiDeviceManager::getInstance()->startDeviceScan();
    if (application != nullptr)
        application->applyProgramListHeight();
}

// Brings an open preset window to the front, or opens it.
void openPresetWindow()
{
    auto* manager = x52718_ui::PresetWindowManager::getInstance();
    if (auto* window = manager->getWindow())
        window->toFront(true);
    else
        manager->showWindow();
}

void showAbout()
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;
    auto content = std::make_unique<AboutComponent>();
    runModalContent(CQVWResource::getString("AboutDialogTitle"), *content);
}

// Removes the preset libraries marked in the preset window from the index (never the factory
// library, wherever it stands); their files stay in the preset folder. A current preset program
// follows its library to its new place, or nothing is current when its library went. When the
// index cannot be written the list keeps them (they would be back at the next start) and an alert
// names the index.
void deleteSelectedPresetFiles()
{
    using x52718_file::PresetFileManager;
    auto* manager = PresetFileManager::getInstance();
    if (manager->selectedPresets.empty())
        return;

    auto removal = PresetFileManager::Removal::nothing;
    int code = FileWriteError::NoError;
    changePresetIndex([&] {
        removal = manager->removeEntries(manager->selectedPresets, &code);
        return removal == PresetFileManager::Removal::removed;
    });
    if (removal == PresetFileManager::Removal::notWritten)
        showWriteErrorDialog(code, PresetFileManager::getPresetFolder().getChildFile(PresetFileManager::indexFileName));
    if (removal == PresetFileManager::Removal::removed)
        manager->selectedPresets.clear();
}

void openDebugWindow()
{
    x52718_debug::DebugWindowManager::getInstance()->showWindow();
}
} // namespace

bool OptionCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        case CommandIds::optionPreferences: showPreferences(); return true;
        case CommandIds::optionOpenPresetWindow: openPresetWindow(); return true;
        case CommandIds::optionAbout: showAbout(); return true;
        case CommandIds::optionDeletePresetFile: deleteSelectedPresetFiles(); return true;
        case CommandIds::optionOpenDebugWindow: openDebugWindow(); return true;
        default: jassertfalse; return false; // the command table sent an id of another area
    }
}
} // namespace x52718_menu
