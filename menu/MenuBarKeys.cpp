/*
 * Opens the window's menu bar from the keyboard. The constructor hooks into the window's keys and
 * into every mouse press, wheel move and focus change on the desktop, and each of those clears
 * altAlone. modifierKeysChanged sets altAlone on a lone Alt press and opens the first menu when
 * that Alt is released. Every open goes through openMenu, which checks the bar, its model, the
 * index and modal blocking.
 */
#include "menu/MenuBarKeys.h"

#include "menu/ApplicationMenuManager.h"

namespace x52718_menu
{
namespace
{
const juce::ModifierKeys noModifiers;
const juce::ModifierKeys altOnly { juce::ModifierKeys::altModifier };
} // namespace

MenuBarKeys::MenuBarKeys(juce::DocumentWindow& windowWithMenuBar) : window(windowWithMenuBar)
{
    window.addKeyListener(this);
    auto& desktop = juce::Desktop::getInstance();
    desktop.addGlobalMouseListener(this);
    desktop.addFocusChangeListener(this);
}

// The window is held by reference, so it must outlive this object for the removal to work.
MenuBarKeys::~MenuBarKeys()
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.removeFocusChangeListener(this);
    desktop.removeGlobalMouseListener(this);
    window.removeKeyListener(this);
}

bool MenuBarKeys::openMenu(int topLevelMenuIndex)
{
    // A window without a menu bar, or a bar without a model, opens nothing.
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(window.getMenuBarComponent());
    if (bar == nullptr || bar->getModel() == nullptr || window.isCurrentlyBlockedByAnotherModalComponent())
        return false;
    // The index is bounded by the model's titles: with four titles, index 4 fails.
    if (topLevelMenuIndex < 0 || topLevelMenuIndex >= bar->getModel()->getMenuBarNames().size())
        return false;
    bar->showMenu(topLevelMenuIndex);
    return true;
}

bool MenuBarKeys::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    altAlone = false;
    if (key == juce::KeyPress(juce::KeyPress::F10Key))
        return openMenu(0);
    if (key.getModifiers().withoutMouseButtons() == altOnly)
    {
        // findMenuForMnemonic lowers the letter, so Alt+E with key code 'E' finds menu 1.
        const int menu = ApplicationMenuManager::findMenuForMnemonic((juce::juce_wchar) key.getKeyCode());
        if (menu >= 0)
            return openMenu(menu);
    }
    return false;
}

bool MenuBarKeys::keyStateChanged(bool isKeyDown, juce::Component*)
{
    if (isKeyDown)
        altAlone = false;
    return false;
}

void MenuBarKeys::mouseDown(const juce::MouseEvent&)
{
    altAlone = false;
}

void MenuBarKeys::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    altAlone = false;
}

void MenuBarKeys::globalFocusChanged(juce::Component*)
{
    altAlone = false;
}

void MenuBarKeys::modifierKeysChanged(const juce::ModifierKeys& modifiers)
{
    const auto now = modifiers.withoutMouseButtons();
    // A repeated state is dropped, so lastModifiers moves only on real changes and a held Alt
    // cannot reset altAlone.
    if (now == lastModifiers)
        return;

    if (now == altOnly)
    {
        // Alt counts as alone only when it came from no modifiers with no mouse button down;
        // holding Ctrl and then pressing Alt leaves it false.
        altAlone = lastModifiers == noModifiers && ! modifiers.isAnyMouseButtonDown();
    }
    else
    {
        // Only the step from a lone Alt to no modifiers opens a menu; Alt then Shift goes to
        // Alt+Shift, which clears altAlone and opens nothing.
        const bool released = altAlone && now == noModifiers;
        altAlone = false;
        if (released && mayOpenFromAlt())
            openMenu(0);
    }
    lastModifiers = now;
}

bool MenuBarKeys::mayOpenFromAlt() const
{
    // Only the window with the focus opens its menu. A text field takes the keys typed with Alt
    // held without handing them on, so an Alt released there may not have been alone.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return window.hasKeyboardFocus(true) && dynamic_cast<juce::TextEditor*>(focused) == nullptr;
}
} // namespace x52718_menu
