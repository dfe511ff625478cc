#pragma once

#include "app/DataEditStatusListener.h"
#include "app/LastSavedFileStatusListener.h"
#include "menu/MenuBarKeys.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/TooltipWindowKeeper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The application's one document window: holds the page tree, shows the library file name and
// the edited mark in its title, remembers its place across runs and turns its close button into
// the application's quit request.
class MainAppWindow : public juce::DocumentWindow,
                      public application::DataEditStatusListener,
                      public application::LastSavedFileStatusListener
{
public:
    static constexpr int fixedWidth = 840;
    static constexpr int minimumHeight = 620;
    static constexpr int maximumHeight = 1400;
    // One word, as the launcher entry and the icon are named.
    static constexpr const char* windowClass = "sorvatone-patch-archive";

    enum class Showing
    {
        now,
        whenAsked
    };

    // Builds the window; it is on the screen at once unless it is to wait for showOnDesktop.
    explicit MainAppWindow(Showing showing = Showing::now);
    // Stores the last bounds in the preferences.
    ~MainAppWindow() override;

    // Puts the window on the desktop and shows it. Start-up calls it once the menu bar and the
    // application's look-and-feel are in place: a window on the screen lays its whole page tree out
    // again for each, and each step asks the window system about the window.
    void showOnDesktop();

    // Application name, " - ", the library file's name (or the untitled text), then the
    // modified mark when the library is edited.
    void updateTitle();

    // The bounds stored at destruction: the window's bounds after its last move or resize.
    juce::Rectangle<int> getLastBounds() const noexcept { return lastBounds; }

    // Runs the function on the message thread once the window's first picture is on the screen,
    // or at once when it already is. Slow start-up work that needs no window, such as the device
    // search with its pauses, waits for it so that the user sees the window first. Functions run
    // in the order given; should no paint come (a window never exposed), they run after a second.
    void callAfterFirstPaint(std::function<void()> function);

    void resized() override;
    void moved() override;
    void paintOverChildren(juce::Graphics& g) override;
    void closeButtonPressed() override;
    void lookAndFeelChanged() override;

    // F10, Alt alone and Alt with a menu's letter open the menus of the window's menu bar; for
    // start-up to call once it has set the menu bar.
    void enableMenuBarKeys();
    void modifierKeysChanged(const juce::ModifierKeys& modifiers) override;
    // Keys come to the window itself only while nothing in it has the keyboard focus, which a
    // window manager's activation can leave so: Tab and Shift+Tab then enter the page tree.
    bool keyPressed(const juce::KeyPress& key) override;

    void dataEditStatusChanged(const bool& edited) override;
    void lastSavedFileStatusChanged(const juce::File& file) override;

protected:
    // Every new peer (a new look-and-feel makes one) gets the window class before it shows.
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindowToAttachTo) override;

private:
    void placeWindow();
    void showIcon();
    // Tells the window manager the window's resize limits (X11WindowGeometry.h).
    void updateSizeHints();

    juce::Rectangle<int> lastBounds;
    void runAfterFirstPaintFunctions();

    bool firstPaintDone = false;
    std::vector<std::function<void()>> afterFirstPaint;
    juce::uint32 iconPeerId = 0; // the native window that has the icon; peers count from 1
    x52718_ui::DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<ui::TooltipWindowKeeper> tooltipKeeper;
    std::unique_ptr<x52718_menu::MenuBarKeys> menuBarKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainAppWindow)
};
