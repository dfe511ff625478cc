/*
 * Keeps the main window and the shared look-and-feel in the instrument's colour scheme: the
 * constructor registers applyToExistingManager as the device inquiry's scheme updater, calls from
 * other threads are posted to the message thread, and each application recolours the look-and-feel
 * but repaints only when the shown scheme changed.
 */
#include "ui/window/MainWindowManager.h"

#include "midi/DeviceInquiry.h"

namespace x52718_ui
{
namespace
{
// Looks the manager up without creating it, so a call after shutdown does nothing.
void applyToExistingManager()
{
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
    // Cleared first, so the device inquiry holds no updater while the window is deleted.
    x52718_midi::DeviceInquiry::setColourSchemeUpdater(nullptr);
    deleteMainWindow();
}

void MainWindowManager::setMainWindow(std::unique_ptr<MainAppWindow> window)
{
    mainWindow = std::move(window);
    // A new window has shown no scheme yet, so the next application always repaints it.
    paintedDark.reset();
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
    // Without a message manager, or off its thread, the work is posted; the posted function looks
    // the manager up again when it runs.
    juce::MessageManager::callAsync(applyToExistingManager);
}

void MainWindowManager::applyDeviceColourSchemeNow()
{
    const bool dark = DefaultLookAndFeel::isDarkDevice();
    if (dark)
        lookAndFeel.applyDarkColourScheme();
    else
        lookAndFeel.applyStandardColourScheme();

    // Every exchange with the instrument, each live send included, begins with an identity reply;
    // the window only needs painting when the scheme it shows changed.
    if (mainWindow == nullptr || paintedDark == dark)
        return;
    paintedDark = dark;
    if (auto* content = mainWindow->getContentComponent())
        content->repaint();
    if (auto* menuBar = mainWindow->getMenuBarComponent())
        menuBar->repaint();
}
} // namespace x52718_ui
