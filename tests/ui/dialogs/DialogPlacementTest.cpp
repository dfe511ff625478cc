#include "tests/ui/UiTestSupport.h"

#include "platform/X11WindowClass.h"
#include "ui/dialogs/AlertDialogComponent.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>


namespace
{
class DialogPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override { svtn_ui_test::freshStartedFontLibrary(); }
};

// A window of the application on the screen. It takes no keyboard focus when it shows, so that
// it is not active, as when another program has the focus.
class UnfocusedWindow : public juce::DocumentWindow
{
public:
    explicit UnfocusedWindow(juce::Rectangle<int> bounds) : juce::DocumentWindow("window", juce::Colours::grey, 0, false)
    {
        setBounds(bounds);
        addToDesktop();
        setVisible(true);
    }

    int getDesktopWindowStyleFlags() const override
    {
        return juce::DocumentWindow::getDesktopWindowStyleFlags() | juce::ComponentPeer::windowIgnoresKeyPresses;
    }
};

// Where a real dialog opened now is placed.
juce::Rectangle<int> placeOfARealDialog()
{
    AlertDialogComponent content(AlertDialogComponent::okOnly, "Where am I?");
    juce::Rectangle<int> place;
    svtn_ui_test::runRealDialog(content, [&](juce::DialogWindow& dialog) {
        place = dialog.getBounds();
        dialog.exitModalState(0);
    });
    return place;
}

juce::Rectangle<int> screen()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
}

// Centred within a pixel (an odd size has no middle pixel), else not.
void expectCentredOver(juce::Rectangle<int> dialog, juce::Rectangle<int> window)
{
    const auto offset = dialog.getCentre() - window.getCentre();
    EXPECT_LE(std::abs(offset.x), 1) << dialog.toString() << " over " << window.toString();
    EXPECT_LE(std::abs(offset.y), 1) << dialog.toString() << " over " << window.toString();
}
} // namespace

// With no window of the application active (another program has the focus: a file handed over
// by a second instance asks about unsaved changes), a dialog opens over the main window, not over
// the window that belongs to it (the preset window) nor in the middle of the screen; where the
// main window hangs over the screen's edge, the dialog stays wholly on the screen.
TEST_F(DialogPlacementTest, WithNoWindowActiveADialogOpensOverTheMainWindowAndOnTheScreen)
{
    // The tests' display is 1280 x 1024.
    ASSERT_EQ(screen(), juce::Rectangle<int>(0, 0, 1280, 1024));
    struct Case
    {
        const char* what;
        juce::Rectangle<int> mainWindow;
        bool centred;
    };
    const std::vector<Case> cases {
        { "away from the middle", { 40, 60, 600, 400 }, true },
        { "over the bottom-right corner", { 1000, 900, 600, 400 }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The owned window comes first on the desktop, as when the preset window opens at start-up
        // and the main window is brought to the front after it.
        UnfocusedWindow owned({ 700, 500, 300, 400 });
        UnfocusedWindow main(c.mainWindow);
        platform::setX11Owner(*owned.getPeer(), main.getPeer(), false);
        svtn_test::deliverPendingMessages();
        ASSERT_EQ(juce::TopLevelWindow::getActiveTopLevelWindow(), nullptr);

        const auto place = placeOfARealDialog();
        ASSERT_FALSE(place.isEmpty()) << "no dialog showed";
        EXPECT_TRUE(screen().contains(place)) << place.toString();
        if (c.centred)
            expectCentredOver(place, main.getBounds());
    }
}

// A dialog raised from a dialog (the tuning editor's, say) opens over that dialog, wherever the
// user moved it.
TEST_F(DialogPlacementTest, ADialogOfADialogOpensOverTheDialogItBlocks)
{
    UnfocusedWindow main({ 40, 60, 600, 400 });
    AlertDialogComponent outerContent(AlertDialogComponent::okOnly, "The editor");
    juce::Rectangle<int> outerPlace, innerPlace;
    svtn_ui_test::runRealDialog(outerContent, [&](juce::DialogWindow& outer) {
        outer.setTopLeftPosition(760, 600);
        // Outside the driver's timer, so that the inner dialog's driver can run.
        juce::MessageManager::callAsync([&] {
            outerPlace = outer.getBounds();
            innerPlace = placeOfARealDialog();
            outer.exitModalState(0);
        });
    });
    ASSERT_FALSE(innerPlace.isEmpty()) << "no inner dialog showed";
    expectCentredOver(innerPlace, outerPlace);
}
