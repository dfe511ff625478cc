#pragma once

#include "base/Singleton.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/MainAppWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace x52718_ui
{
// Owns the main window and the look-and-feel of the whole window tree, and re-colours that tree
// when an identity reply tells the instrument's member code.
class MainWindowManager : public Singleton<MainWindowManager>, public juce::DeletedAtShutdown
{
public:
    // The look-and-feel starts with the colour scheme of the member code known now.
    MainWindowManager();
    // Deletes the window first, then the look-and-feel it used.
    ~MainWindowManager() override;

    MainAppWindow* getMainWindow() const noexcept { return mainWindow.get(); }
    // Start-up stores the window it built; the manager gives it the application look-and-feel.
    void setMainWindow(std::unique_ptr<MainAppWindow> window);
    // Shutdown: deletes the window (which stores its geometry) and holds none afterwards.
    void deleteMainWindow();

    DefaultLookAndFeel& getLookAndFeel() noexcept { return lookAndFeel; }

    // Re-applies the scheme of the current member code to the shared look-and-feel and, when the
    // window shows another scheme, repaints the window's content and menu bar. Callable from any thread: a worker's call is posted to
    // the message thread, so no worker ever waits for the message thread.
    void applyDeviceColourScheme();

private:
    void applyDeviceColourSchemeNow();

    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<MainAppWindow> mainWindow;
    std::optional<bool> paintedDark; // the scheme last applied to the window, dark or not
};
} // namespace x52718_ui
