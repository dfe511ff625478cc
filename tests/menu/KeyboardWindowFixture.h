#pragma once

#include "tests/menu/MenuTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/window/MainAppWindow.h"

#include <memory>

namespace menu_test
{
// The main window as start-up builds it (menu bar, shortcuts, the menu bar's keys), on the screen
// with the keyboard focus; keys are delivered as the window's native peer delivers them.
class KeyboardWindowFixture : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        window = std::make_unique<MainAppWindow>();
        auto* menus = x52718_menu::ApplicationMenuManager::getInstance();
        window->setMenuBar(menus, 20);
        window->addKeyListener(menus->commandManager.getKeyMappings());
        window->enableMenuBarKeys();
        window->toFront(true);
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([this] { return window->hasKeyboardFocus(true); }))
            << "the window never got the keyboard focus";
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        svtn_test::deliverPendingMessages();
        auto* menus = x52718_menu::ApplicationMenuManager::getInstance();
        window->removeKeyListener(menus->commandManager.getKeyMappings());
        window.reset();
        MenuTest::TearDown();
    }

    bool press(const juce::KeyPress& key) { return window->getPeer()->handleKeyPress(key); }

    bool press(int keyCode, int modifiers = 0, juce::juce_wchar character = 0)
    {
        return press(juce::KeyPress(keyCode, juce::ModifierKeys(modifiers), character));
    }

    // The modifier keys going down or up as the native peer reports them.
    void setModifiers(int modifiers)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(modifiers);
        window->getPeer()->handleModifierKeysChange();
    }

    std::unique_ptr<MainAppWindow> window;
};
} // namespace menu_test
