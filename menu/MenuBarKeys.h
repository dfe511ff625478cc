#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
// The keys of a window's menu bar, as Linux desktop programs have them: F10 opens the first
// menu, Alt pressed and released with nothing in between does the same, and Alt with a menu's
// letter (ApplicationMenuManager::getMenuMnemonic) opens that menu. Once a menu is shown the
// framework's menus take the arrows, Return and Escape.
//
// Keys reach it as a key listener of the window. A lone Alt is no key press: the window hands on
// its modifier changes, and any key, click or change of focus in between cancels the Alt.
// Message thread only.
class MenuBarKeys : private juce::KeyListener, private juce::MouseListener, private juce::FocusChangeListener
{
public:
    explicit MenuBarKeys(juce::DocumentWindow& windowWithMenuBar);
    ~MenuBarKeys() override;

    // From the window's modifierKeysChanged.
    void modifierKeysChanged(const juce::ModifierKeys& modifiers);

    // Opens the menu of that index under its title; false when the window has no such menu or a
    // modal dialog blocks it.
    bool openMenu(int topLevelMenuIndex);

private:
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override;
    bool keyStateChanged(bool isKeyDown, juce::Component*) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void globalFocusChanged(juce::Component*) override;

    // Whether a lone Alt, released now, may open the first menu.
    bool mayOpenFromAlt() const;

    juce::DocumentWindow& window;
    juce::ModifierKeys lastModifiers;
    bool altAlone = false; // Alt went down with no other modifier, and nothing happened since
};
} // namespace x52718_menu
