/*
 * Owns the main window and its look and feel, and reapplies the colour scheme when the device
 * inquiry asks. The inquiry's updater looks up the live manager, if there is one. A request made
 * off the message thread is posted to that thread, and the scheme change repaints the window's
 * content and menu bar.
 */
#include "ui/MainWindowManager.h"

#include "midi/DeviceInquiry.h"

namespace x52718_ui
{
namespace
{
void applyToExistingManager()
{
    // The manager is looked up on each call rather than held, so a call made after it is gone does
    // nothing.
    if (auto* manager = MainWindowManager::getInstanceWithoutCreating())
        manager->applyDeviceColourScheme();
}
} // namespace

MainWindowManager::MainWindowManager()
{
    x52718_midi::DeviceInquiry::setColourSchemeUpdater(applyToExistingManager);
}

MainWindowManager::~MainWindowManager()
{
    // Cleared first, so that no inquiry reaches a manager that is being destroyed.
    x52718_midi::DeviceInquiry::setColourSchemeUpdater(nullptr);
    deleteMainWindow();
}

void MainWindowManager::setMainWindow(std::unique_ptr<MainAppWindow> window)
{
    mainWindow = std::move(window);
    if (mainWindow != nullptr)
        mainWindow->setLookAndFeel(&lookAndFeel);
}

void MainWindowManager::deleteMainWindow()
{
    mainWindow.reset();
}

void MainWindowManager::applyDeviceColourScheme()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        applyDeviceColourSchemeNow();
        return;
    }
    juce::MessageManager::callAsync(applyToExistingManager);
}

void MainWindowManager::applyDeviceColourSchemeNow()
{
    if (DefaultLookAndFeel::isDarkDevice())
        lookAndFeel.applyDarkColourScheme();
    else
        lookAndFeel.applyStandardColourScheme();

    if (mainWindow == nullptr)
        return;
    if (auto* content = mainWindow->getContentComponent())
        content->repaint();
    if (auto* menuBar = mainWindow->getMenuBarComponent())
        menuBar->repaint();
}
} // namespace x52718_ui
