#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_ui
{
// The application's look-and-feel: every font it hands out comes from ui::FontLibrary by key,
// it draws the in-window menu bar and the pop-up menus itself, sizes the menu titles for the
// interface language, and carries the colour scheme of the connected instrument: the dark one
// for device member code 8, the standard one for every other value.
class DefaultLookAndFeel : public juce::LookAndFeel_V3
{
public:
    static constexpr int darkMemberCode = midi::MidiDeviceManager::darkMemberCode;

    // Starts with the scheme of the device member code known now.
    DefaultLookAndFeel();

    // Each sets exactly its own scheme's colours; ids the scheme does not list keep their colour.
    // Neither repaints: the owner does.
    void applyDarkColourScheme();
    void applyStandardColourScheme();

    // Whether the connected instrument asks for the dark artwork and colours. Read at every
    // paint; before any identity reply (or without a device manager) it is false.
    static bool isDarkDevice();

    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    void drawTreeviewPlusMinusBox(juce::Graphics&, const juce::Rectangle<float>& area,
                                  juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;
    bool areLinesDrawnForTreeView(juce::TreeView&) override;
    void drawPopupMenuBackground(juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    void drawMenuBarBackground(juce::Graphics&, int width, int height, bool isMouseOverBar,
                               juce::MenuBarComponent&) override;
    int getMenuBarItemWidth(juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    juce::Font getMenuBarFont(juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    int getDefaultMenuBarHeight() override;
    void drawMenuBarItem(juce::Graphics&, int width, int height, int itemIndex,
                         const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen,
                         bool isMouseOverBar, juce::MenuBarComponent&) override;
    // The ring around the control that has the keyboard focus, for the controls that ask for it
    // (juce::Component::setHasFocusOutline), in the colour of the scheme at each paint; other
    // look-and-feels of the window use the same.
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent(juce::Component&) override;
    static std::unique_ptr<juce::FocusOutline> makeFocusOutline();
    static juce::Colour focusOutlineColour(bool dark);
    juce::Font getLabelFont(juce::Label&) override;
    int getTabButtonBestWidth(juce::TabBarButton&, int tabDepth) override;
    juce::Font getTabButtonFont(juce::TabBarButton&, float height) override;
};
} // namespace x52718_ui
