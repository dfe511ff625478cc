/*
 * Shows at most one preset window and records in the preferences whether it is shown. The window
 * is closed on the next asynchronous update, which also clears that preference.
 */
#include "ui/PresetWindowManager.h"

#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"

namespace x52718_ui
{
PresetWindowManager::~PresetWindowManager()
{
    cancelPendingUpdate();
    window.reset();
}

void PresetWindowManager::showWindow()
{
    // A second call keeps the window already open.
    if (window != nullptr)
        return;
    window = std::make_unique<PresetWindow>();
    x52718_preferences::PreferencesData::getInstance()->setBool(x52718_preferences::ShowPresetWindowKey, true);
}

void PresetWindowManager::handleAsyncUpdate()
{
    if (window == nullptr)
        return;
    window.reset();
    x52718_preferences::PreferencesData::getInstance()->setBool(x52718_preferences::ShowPresetWindowKey, false);
}
} // namespace x52718_ui
