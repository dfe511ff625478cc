/*
 * Creates the preset window on request. It deletes the window when a close request reaches
 * handleAsyncUpdate or when the manager itself is destroyed.
 */
#include "ui/presets/PresetWindowManager.h"

#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "menu/ApplicationMenuManager.h"

namespace x52718_ui
{
PresetWindowManager::~PresetWindowManager()
{
    // A close still pending is dropped, so shutdown never stores ShowPresetWindow as false.
    cancelPendingUpdate();
    window.reset();
}

void PresetWindowManager::showWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<PresetWindow>();
    // The application's shortcuts work while this window has the focus too.
    if (auto* menus = x52718_menu::ApplicationMenuManager::getInstanceWithoutCreating())
        window->addKeyListener(menus->commandManager.getKeyMappings());
    x52718_preferences::PreferencesData::getInstance()->setBool(x52718_preferences::ShowPresetWindowKey, true);
}

void PresetWindowManager::handleAsyncUpdate()
{
    // Several close requests made before the update runs end up here only once. With no window
    // there is nothing to do.
    if (window == nullptr)
        return;
    window.reset();
    x52718_preferences::PreferencesData::getInstance()->setBool(x52718_preferences::ShowPresetWindowKey, false);
}
} // namespace x52718_ui
