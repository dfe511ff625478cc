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
// Where the current preset program's library is after the removal of these entries (sorted
// from the largest down); -1 when it was removed.
int presetIndexAfterRemoval(int presetIndex, const std::vector<int>& removed)
{
    int below = 0;
    for (const int entry : removed)
    {
        if (entry == presetIndex)
            return -1;
        if (entry < presetIndex)
            ++below;
    }
    return presetIndex - below;
}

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

// Removes the preset libraries marked in the preset window from the index (never the first
// entry); their files stay in the preset folder. A current preset program follows its library to
// its new place, or nothing is current when its library went. When the index cannot be written
// the list keeps them (they would be back at the next start) and an alert names the index.
void deleteSelectedPresetFiles()
{
    auto* manager = x52718_file::PresetFileManager::getInstance();
    if (manager->selectedPresets.empty() || manager->presetFileInformation == nullptr)
        return;

    auto selection = manager->selectedPresets;
    std::sort(selection.begin(), selection.end(), std::greater<int>());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());

    auto& index = *manager->presetFileInformation;
    std::vector<int> removed;
    std::vector<std::unique_ptr<juce::XmlElement>> taken;
    for (const int entry : selection)
    {
        // The first entry, the factory library, always stays.
        if (entry <= 0)
            break;
        if (entry >= index.getNumChildElements())
            continue;
        taken.emplace_back(index.getChildElement(entry));
        index.removeChildElement(taken.back().get(), false);
        removed.push_back(entry);
    }
    if (removed.empty())
        return;

    int code = FileWriteError::NoError;
    if (! manager->saveIndex(&code))
    {
        // Back in their places, the lowest first, as the file on disk still lists them.
        for (size_t n = removed.size(); n-- > 0;)
            index.insertChildElement(taken[n].release(), removed[n]);
        using x52718_file::PresetFileManager;
        showWriteErrorDialog(code, PresetFileManager::getPresetFolder().getChildFile(PresetFileManager::indexFileName));
        return;
    }
    manager->selectedPresets.clear();

    auto* current = x52718_data::CurrentProgramData::getInstance();
    const bool presetCurrent = current->source == x52718_data::CurrentProgramData::presetProgram;
    const int followed = presetCurrent ? presetIndexAfterRemoval(current->presetIndex, removed) : -1;

    reloadPresets();

    if (! presetCurrent)
        return;
    const auto loaded = (int) x52718_data::DataCenter::getInstance()->presetLibrary.presetData.size();
    if (followed < 0 || followed >= loaded)
    {
        current->clearSelection();
        return;
    }
    current->presetIndex = followed;
    current->triggerAsyncUpdate();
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
