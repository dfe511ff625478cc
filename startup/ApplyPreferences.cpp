// Kept apart from the rest of start-up: the Preferences command reaches these two through
// menu/ApplicationServices as well.
#include "startup/StartupConfiguration.h"

#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/PreferencesDataChangeBroadcaster.h"
#include "midi/MidiDeviceManager.h"
#include "ui/window/FontLibrary.h"

#include <array>

namespace
{
// The fonts of the program list and the preset list, sized from the row height.
constexpr std::array<const char*, 10> listFontKeys { {
    "ProgramListNumber",
    "ProgramListName",
    "ProgramListCategory",
    "PresetListItemPresetData",
    "PresetListItemProgram",
    "ProgramListVoiceMode",
    "ProgramListSliderAssign",
    "ProgramListVco1Wave",
    "ProgramListVco2Wave",
    "ProgramListScaleSet",
} };

constexpr float listFontFactor = 0.6f;
} // namespace

void applyMidiPreferences()
{
    using namespace x52718_preferences;
    const auto* preferences = PreferencesData::getInstance();
    auto* manager = midi::MidiDeviceManager::getInstance();

    if (preferences->getBool(MidiPortAutoScanKey, true))
    {
        manager->setAutoScan(true);
        return;
    }
    manager->setAutoScan(false);
    manager->setPreferredInputName(preferences->getString(MidiInPortKey));
    manager->setPreferredOutputName(preferences->getString(MidiOutPortKey));
}

void applyProgramListHeight()
{
    const int rowHeight = x52718_preferences::PreferencesData::getInstance()->getInt(
        x52718_preferences::ProgramListHeightKey, 0);
    const auto height = (float) (int) (listFontFactor * (float) rowHeight);

    auto* fonts = ui::FontLibrary::getInstance();
    for (const auto* key : listFontKeys)
        if (auto* font = fonts->findFont(key))
            font->setHeight(height);

    application::PreferencesDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}
