/*
 * Creates the single debug window on request, places it beside the main window, and destroys it on
 * the message loop once its close button asks.
 */
#include "ui/window/DebugWindowManager.h"

#include "menu/ApplicationMenuManager.h"
#include "ui/window/MainWindowManager.h"

namespace x52718_debug
{
DebugWindowManager::~DebugWindowManager()
{
    // Cancelling first keeps a queued close from running against a manager that is being
    // destroyed.
    cancelPendingUpdate();
    window.reset();
}

void DebugWindowManager::showWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<DebugWindow>();
    // Without a menu manager, the window simply gets no command shortcuts.
    if (auto* menus = x52718_menu::ApplicationMenuManager::getInstanceWithoutCreating())
        window->addKeyListener(menus->commandManager.getKeyMappings());
    placeBesideMainWindow();
}

void DebugWindowManager::placeBesideMainWindow()
{
    // Beside the main window, not over its menu bar: at its right when the screen has room
    // there, else at its left, else where the screen has the most room.
    auto* windows = x52718_ui::MainWindowManager::getInstanceWithoutCreating();
    auto* main = windows != nullptr ? windows->getMainWindow() : nullptr;
    if (main == nullptr || window == nullptr)
        return;
    const auto mainBounds = main->getScreenBounds();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(mainBounds);
    if (display == nullptr)
        return;
    const auto area = display->userArea;
    auto bounds = window->getBounds();
    const int gap = 8;
    // With the main window's right edge at 1000, a window 600 wide and a user area ending at 1920,
    // 1608 fits, so the window goes to x 1008.
    if (mainBounds.getRight() + gap + bounds.getWidth() <= area.getRight())
        bounds.setPosition(mainBounds.getRight() + gap, mainBounds.getY());
    else if (mainBounds.getX() - gap - bounds.getWidth() >= area.getX())
        bounds.setPosition(mainBounds.getX() - gap - bounds.getWidth(), mainBounds.getY());
    else if (area.getRight() - mainBounds.getRight() >= mainBounds.getX() - area.getX())
        bounds.setPosition(area.getRight() - bounds.getWidth(), mainBounds.getY());
    else
        bounds.setPosition(area.getX(), mainBounds.getY());
    window->setBounds(bounds.constrainedWithin(area));
}

void DebugWindowManager::handleAsyncUpdate()
{
    window.reset();
}
} // namespace x52718_debug
