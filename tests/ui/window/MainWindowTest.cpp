/*
 * Checks the main application window against the shared state it reads and writes. That state is
 * the preferences store for its place, the edit and last-saved-file status for its title, and the
 * modal-dialog and MIDI busy flags for the close button. It also covers the tooltip manager, the
 * window icon and the window manager's colour scheme. The fixture returns those singletons to a
 * known state before each test, and each test first calls setSavedPlace, so every window is built
 * from a store holding only the keys the test chose. Windows are built inside the tests, so what
 * they leave behind can be checked after their scope ends.
 */
#include "tests/ui/UiTestSupport.h"

#include "data/CQVWResource.h"
#include "app/DataEditStatus.h"
#include "app/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "app/PreferencesData.h"
#include "midi/MidiCommunicationManager.h"
#include "ui/window/ApplicationIcon.h"
#include "ui/window/MainAppWindow.h"
#include "ui/window/MainWindowManager.h"
#include "ui/window/TooltipWindowManager.h"

#include "tests/support/TestSupport.h"
#include "tests/support/WindowIconProperty.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace
{
x52718_preferences::PreferencesData& preferences()
{
    return *x52718_preferences::PreferencesData::getInstance();
}

// Example: setSavedPlace(100, 50, 700) leaves a store holding MainWindowPositionX 100,
// MainWindowPositionY 50 and MainWindowHeight 700, while three nullopt values leave all keys
// absent, as on a first run. No width is ever written.
void setSavedPlace(std::optional<int> x, std::optional<int> y, std::optional<int> height)
{
    // A fresh store without the keys, then the ones given.
    delete x52718_preferences::PreferencesData::getInstanceWithoutCreating();
    // The file is removed as well, so a store made after this cannot load keys written by an
    // earlier case or test.
    x52718_preferences::PreferencesData::getPreferencesFile().deleteFile();
    if (x)
        preferences().setInt("MainWindowPositionX", *x);
    if (y)
        preferences().setInt("MainWindowPositionY", *y);
    if (height)
        preferences().setInt("MainWindowHeight", *height);
}

// Keeps the size and moves the centre onto the primary display's user area; a window counts as
// centred when this returns its own bounds. On the 1280 x 1024 test display an 840-wide window is
// centred at x = 220.
juce::Rectangle<int> centredArea(juce::Rectangle<int> bounds)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    return bounds.withCentre(screen.getCentre());
}

class MainWindowTest : public ::testing::Test
{
protected:
    // Each singleton shared by all tests goes back to idle (no modal dialog, nothing edited, no
    // saved file), then pending messages are delivered so changes queued by these resets cannot
    // reach a window the test builds.
    void SetUp() override
    {
        svtn_ui_test::freshStartedFontLibrary();
        ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
        application::DataEditStatus::getInstance()->setEdited(false);
        application::LastSavedFileStatus::getInstance()->setLastSavedFile(juce::File());
        svtn_test::deliverPendingMessages();
    }
};

// Records quit requests as the application object would receive them.
class RecordingApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Recording"; }
    const juce::String getApplicationVersion() override { return "0"; }
    void initialise(const juce::String&) override {}
    void shutdown() override {}
    // The close-button test counts calls here; a quit request from the window is expected to
    // arrive at the application instance.
    void systemRequestedQuit() override { ++quitRequests; }
    int quitRequests = 0;
};
} // namespace

// Each case writes a saved place, builds a window and compares its size limits and bounds. Worked:
// saved 1000, 600 with height 900 gives 1000 + 840 > 1280, so x = 1280 - 840 = 440, and 600 + 900
// > 1024, so y = 1024 - 900 = 124. A saved height of 2000 is cut to 1024 with y = 0; 500 is raised
// to the 620 minimum. A negative x or no keys centre the window with the framework's sizing.
TEST_F(MainWindowTest, ASavedPlaceIsUsedClampedOrCentred)
{
    struct Case
    {
        const char* what;
        std::optional<int> x, y, height;
        bool expectPlaced;
        int expectedHeight; // 0: the height the content asked for
        bool limited;       // 840 wide, 620 to 1400 high; otherwise the framework's free sizing
        std::optional<juce::Point<int>> movedTo {}; // where a placed window goes instead of x, y
    };
    // The tests' display is 1280 x 1024 without panels.
    ASSERT_EQ(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea, juce::Rectangle<int>(0, 0, 1280, 1024));
    const std::vector<Case> cases {
        { "saved", 100, 50, 700, true, 700, true },
        { "too low", 100, 50, 500, true, 620, true },
        { "higher than the display", 100, 50, 2000, true, 1024, true, juce::Point<int>(100, 0) },
        { "from a larger display, partly beyond the edges", 1000, 600, 900, true, 900, true, juce::Point<int>(440, 124) },
        { "from a larger display, low and tall", 300, 500, 1200, true, 1024, true, juce::Point<int>(300, 0) },
        { "negative x", -5, 50, 700, false, 700, false },
        { "first run", std::nullopt, std::nullopt, std::nullopt, false, 0, false },
        { "on no display", 30000, 20000, 700, false, 700, true },
    };
    using Limits = std::array<int, 4>; // minimum width and height, maximum width and height
    // A window without a constrainer is reported with zero minimums and the fixed maximums below,
    // so it compares the same way as one with a constrainer.
    const auto limitsOf = [](juce::ResizableWindow& window) {
        const auto* constrainer = window.getConstrainer();
        if (constrainer == nullptr)
            return Limits { 0, 0, 0x3fffffff, 0x3fffffff };
        return Limits { constrainer->getMinimumWidth(), constrainer->getMinimumHeight(),
                        constrainer->getMaximumWidth(), constrainer->getMaximumHeight() };
    };
    // A plain framework window supplies the limits expected for unlimited cases, so the test
    // follows the framework's defaults rather than fixing them.
    juce::DocumentWindow plainWindow("plain", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    const auto frameworkLimits = limitsOf(plainWindow);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setSavedPlace(c.x, c.y, c.height);
        // Built after setSavedPlace so that its constructor reads this case's keys.
        MainAppWindow window;
        const auto bounds = window.getBounds();
        const Limits expectedLimits = c.limited ? Limits { 840, 620, 840, 1400 } : frameworkLimits;
        EXPECT_EQ(limitsOf(window), expectedLimits);
        if (c.expectPlaced)
        {
            const auto topLeft = c.movedTo.value_or(juce::Point<int>(*c.x, *c.y));
            EXPECT_EQ(bounds, juce::Rectangle<int>(topLeft.x, topLeft.y, 840, c.expectedHeight));
            EXPECT_EQ(window.getLastBounds(), bounds);
        }
        else
        {
            EXPECT_EQ(bounds, centredArea(bounds));
            // Only the first-run case leaves the height to the content, so its height goes
            // unchecked.
            if (c.expectedHeight != 0)
            {
                EXPECT_EQ(bounds.getHeight(), c.expectedHeight);
            }
            EXPECT_EQ(bounds.getWidth(), 840);
        }
    }
}

// With no keys the first window is centred; after it is moved and destroyed, all four keys must be
// stored, and a second window built from them must return to the same rectangle.
TEST_F(MainWindowTest, TheWindowStoresItsPlaceAndTheNextOneReturnsThere)
{
    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    {
        MainAppWindow window;
        window.setBounds(60, 40, 840, 800);
        EXPECT_EQ(window.getLastBounds(), juce::Rectangle<int>(60, 40, 840, 800));
    }
    // Read once the window's scope has closed, so these show what it left in the store.
    EXPECT_EQ(preferences().getInt("MainWindowPositionX", -1), 60);
    EXPECT_EQ(preferences().getInt("MainWindowPositionY", -1), 40);
    EXPECT_EQ(preferences().getInt("MainWindowWidth", -1), 840);
    EXPECT_EQ(preferences().getInt("MainWindowHeight", -1), 800);

    preferences().setInt("MainWindowWidth", 1234); // a stored width is never used
    MainAppWindow again;
    // The width stays 840 although 1234 is stored, while x, y and height come from the store.
    EXPECT_EQ(again.getBounds(), juce::Rectangle<int>(60, 40, 840, 800));
}

TEST_F(MainWindowTest, TheTitleFollowsTheFileAndTheEditedFlag)
{
    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    MainAppWindow window;
    const auto name = CQVWResource::getString("CommonApplicationName");
    const auto untitled = CQVWResource::getString("CommonUntitledFileName");
    const auto modified = CQVWResource::getString("CommonWindowTitleModified");
    ASSERT_TRUE(name.isNotEmpty() && untitled.isNotEmpty() && modified.isNotEmpty());

    // The title is the application name, " - " and the file name, with no suffix while nothing is
    // edited.
    EXPECT_EQ(window.getName(), name + " - " + untitled);

    application::DataEditStatus::getInstance()->setEdited(true);
    // The title follows the edited flag through the message loop rather than at once, so the loop
    // runs until the name matches or runMessageLoopUntil gives up.
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return window.getName() == name + " - " + untitled + modified; }));

    svtn_test::ScopedTempFolder folder;
    // The file is set before the flag is cleared, so the final title shows the file's name without
    // the modified suffix.
    application::LastSavedFileStatus::getInstance()->setLastSavedFile(folder.file("My Sounds.svtnlib"));
    application::DataEditStatus::getInstance()->setEdited(false);
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return window.getName() == name + " - My Sounds.svtnlib"; }))
        << window.getName();
}

// Only a press while neither a modal dialog nor a MIDI exchange is under way counts: the count
// goes 1, stays 1 twice, then reaches 2.
TEST_F(MainWindowTest, TheCloseButtonAsksToQuitUnlessADialogOrAnExchangeRuns)
{
    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    RecordingApplication app;
    MainAppWindow window;

    window.closeButtonPressed();
    EXPECT_EQ(app.quitRequests, 1);

    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    window.closeButtonPressed();
    EXPECT_EQ(app.quitRequests, 1);
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);

    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    // The busy flag is set directly for this one press and cleared afterwards, so the last press
    // sees an idle manager.
    communication->busy = true;
    window.closeButtonPressed();
    communication->busy = false;
    EXPECT_EQ(app.quitRequests, 1);

    window.closeButtonPressed();
    EXPECT_EQ(app.quitRequests, 2);
    // A press only asks the application to quit; the window itself stays shown.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, TheWindowOwnsTheTooltipWindowForItsLifetimeWhichSleepsWhileADialogIsOpen)
{
    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    auto* tooltips = x52718_ui::TooltipWindowManager::getInstance();
    auto* modal = ui::ModalDialogState::getInstance();
    // Starts with no tooltip window, so the one seen next must have been made by the main window.
    tooltips->tooltipWindow.reset();
    {
        MainAppWindow window;
        ASSERT_NE(tooltips->tooltipWindow, nullptr);
        // It has no parent component, so it stands on its own rather than inside the main window.
        EXPECT_EQ(tooltips->tooltipWindow->getParentComponent(), nullptr);

        // Asleep, it does not look at the mouse.
        modal->setModalDialogOpen(true);
        svtn_test::deliverPendingMessages();
        // Opening a dialog deletes the tooltip window once the queued message is delivered;
        // closing the dialog makes a new one.
        EXPECT_EQ(tooltips->tooltipWindow, nullptr);

        modal->setModalDialogOpen(false);
        svtn_test::deliverPendingMessages();
        ASSERT_NE(tooltips->tooltipWindow, nullptr);

        // A dialog still open when the window goes leaves no tooltip window behind either.
        modal->setModalDialogOpen(true);
    }
    // The window was destroyed with a dialog still open; neither that nor closing the dialog
    // afterwards may bring a tooltip window back.
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(tooltips->tooltipWindow, nullptr);
    modal->setModalDialogOpen(false);
    svtn_test::deliverPendingMessages();
    EXPECT_EQ(tooltips->tooltipWindow, nullptr);
}

TEST_F(MainWindowTest, TheWindowManagerIsGivenTheApplicationIcon)
{
    const auto icon = ui::applicationIcon();
    ASSERT_TRUE(icon.isValid());
    EXPECT_EQ(icon.getBounds(), juce::Rectangle<int>(0, 0, 512, 512));

    // The small picture made at build time is the large one scaled down as the framework does it.
    const auto small = ui::windowIcon();
    ASSERT_TRUE(small.isValid());
    ASSERT_EQ(small.getBounds(), juce::Rectangle<int>(0, 0, 64, 64));
    // Scaling the 512 x 512 icon here must reproduce the stored 64 x 64 icon to within one step
    // per channel, so a changed large icon without a rebuilt small one fails.
    const auto scaled = icon.rescaled(64, 64, juce::Graphics::highResamplingQuality);
    int largestDifference = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const auto a = small.getPixelAt(x, y), b = scaled.getPixelAt(x, y);
            for (const auto& [p, q] : { std::pair { a.getRed(), b.getRed() }, std::pair { a.getGreen(), b.getGreen() },
                                        std::pair { a.getBlue(), b.getBlue() }, std::pair { a.getAlpha(), b.getAlpha() } })
                largestDifference = std::max(largestDifference, std::abs((int) p - (int) q));
        }
    EXPECT_LE(largestDifference, 1);

    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    MainAppWindow window;
    // In _NET_WM_ICON the first two values are width and height, so "64, 64," shows that the 64 x
    // 64 icon reached the window manager.
    const auto iconOfPeer = [&window] { return svtn_test::iconPropertySeenByOtherClients(window.getPeer()); };
    EXPECT_TRUE(iconOfPeer().contains("_NET_WM_ICON = 64, 64,")) << iconOfPeer().substring(0, 200);

    // The window manager gives the window the application's look-and-feel after construction,
    // which makes a new peer.
    juce::LookAndFeel_V4 other;
    // A new look-and-feel recreates the peer, so the icon must be set again on the new peer.
    window.setLookAndFeel(&other);
    EXPECT_TRUE(iconOfPeer().contains("_NET_WM_ICON = 64, 64,")) << iconOfPeer().substring(0, 200);
    // Cleared before other is destroyed at the end of the test, so the window is not left holding
    // it.
    window.setLookAndFeel(nullptr);
}

// Built with Showing::whenAsked, the window has no peer until showOnDesktop, yet its place and
// title are ready before then and showing must not change them.
TEST_F(MainWindowTest, AWindowBuiltToShowLaterReachesTheDesktopCompleteWhenAsked)
{
    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    MainAppWindow window(MainAppWindow::Showing::whenAsked);
    EXPECT_FALSE(window.isOnDesktop());
    EXPECT_EQ(window.getPeer(), nullptr);
    const auto placed = window.getBounds();

    // Start-up finishes the window off the screen, then shows it.
    x52718_ui::DefaultLookAndFeel applicationLookAndFeel;
    window.setLookAndFeel(&applicationLookAndFeel);
    window.showOnDesktop();
    ASSERT_NE(window.getPeer(), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.getBounds(), placed);
    EXPECT_EQ(window.getName(), CQVWResource::getString("CommonApplicationName") + " - "
                                    + CQVWResource::getString("CommonUntitledFileName"));
    window.setLookAndFeel(nullptr);
}

TEST_F(MainWindowTest, AnIdentityReplyRecoloursTheSharedLookAndFeelOnTheMessageThread)
{
    setSavedPlace(std::nullopt, std::nullopt, std::nullopt);
    // Deletes any manager left by earlier code so this test starts from a new one.
    delete x52718_ui::MainWindowManager::getInstanceWithoutCreating();
    auto* manager = x52718_ui::MainWindowManager::getInstance();
    manager->setMainWindow(std::make_unique<MainAppWindow>());
    // The window must draw with the manager's own look-and-feel object, so recolouring that object
    // reaches the window.
    ASSERT_EQ(&manager->getMainWindow()->getLookAndFeel(), &manager->getLookAndFeel());

    const auto popupBackground = [&] { return manager->getLookAndFeel().findColour(juce::PopupMenu::backgroundColourId); };
    EXPECT_EQ(popupBackground(), juce::Colour(0x99999999));

    {
        svtn_ui_test::ScopedMemberCode dark(8);
        // A worker's call waits for nobody; the change lands when the message thread runs.
        std::thread worker([&] { manager->applyDeviceColourScheme(); });
        // After join the worker has returned, yet the colour is unchanged: the change was queued
        // for the message thread, not made on the worker.
        worker.join();
        EXPECT_EQ(popupBackground(), juce::Colour(0x99999999));
        EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return popupBackground() == juce::Colour(0xff333333); }));
    }

    // Once the ScopedMemberCode is gone, a call on the message thread changes the colour before
    // returning, back to 0x99999999.
    manager->applyDeviceColourScheme(); // on the message thread: at once
    EXPECT_EQ(popupBackground(), juce::Colour(0x99999999));

    manager->deleteMainWindow();
    EXPECT_EQ(manager->getMainWindow(), nullptr);
    // Deleting the main window stores its place, so a stored height of at least 1 is found.
    EXPECT_GE(preferences().getInt("MainWindowHeight", -1), 1);
    delete manager;
}
