/*
 * Tests the application's alert dialog and its write warning: the button layout of each button
 * set, how the alert grows with its message, the result each button, Escape and the close button
 * give, when showAlertDialog shows or drops an alert depending on the modal state, the background
 * colours chosen by the member code and whether the message is drawn readably. Most tests answer
 * dialogs through a ScriptedDialogSeam installed by a ScopedReplacement, so nothing reaches the
 * screen; the others drive real modal windows from a timer, through runRealDialog or a desktop
 * scan, while the dialog's own loop runs. The fixture clears the shared modal state before and
 * after each test, because a state left open makes every later alert be dropped.
 */
#include "tests/ui/UiTestSupport.h"

#include "data/CQVWResource.h"
#include "base/ModalDialogState.h"
#include "base/ModalDialogStateObserver.h"
#include "app/PreferencesData.h"
#include "ui/dialogs/AlertDialogComponent.h"
#include "ui/dialogs/ShowAlertDialog.h"
#include "ui/dialogs/WriteWarningComponent.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using svtn_ui_test::runRealDialog;
using svtn_ui_test::ScriptedDialogSeam;

namespace
{
// Shared setup for the alert tests; the last test in the file uses plain TEST because it needs
// neither the fonts nor the modal state.
class AlertDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fonts are rebuilt as start-up leaves them, so the sizes and font heights checked
        // below start from the same default font in every test.
        svtn_ui_test::freshStartedFontLibrary();
        ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
    }
    void TearDown() override { ui::ModalDialogState::getInstance()->setModalDialogOpen(false); }
};

// One expected layout per button set; the keys are resource string names, and nullptr stands
// beside a hidden button, whose text is never checked.
struct ButtonLayout
{
    int buttonSet;
    // x of the yes, no and cancel buttons; -1 when hidden
    int yesX, noX, cancelX;
    const char *yesKey, *noKey, *cancelKey;
};

// Goes through the button's own click path, as a user's click would, so the component's listener
// is what ends the dialog.
void click(juce::Button& button)
{
    button.triggerClick();
}
} // namespace

TEST_F(AlertDialogTest, EachButtonSetShowsItsButtonsInPlace)
{
    // Set 0 shows only OK; set 1 adds Cancel to its left at 208; set 2 puts Yes and No on the left
    // and Cancel on the right. Each button is 88 wide, so the rightmost ends at 312 + 88 = 400,
    // the right edge of the message area (16 + 384).
    const std::vector<ButtonLayout> layouts {
        { 0, 312, -1, -1, "CommonOK", nullptr, nullptr },
        { 1, 312, -1, 208, "CommonOK", nullptr, "CommonCancel" },
        { 2, 16, 120, 312, "CommonYes", "CommonNo", "CommonCancel" },
    };
    for (const auto& layout : layouts)
    {
        AlertDialogComponent alert(layout.buttonSet, "One line.");
        EXPECT_EQ(alert.getWidth(), 420);

        const std::vector<std::tuple<juce::TextButton*, int, const char*>> buttons {
            { &alert.getYesButton(), layout.yesX, layout.yesKey },
            { &alert.getNoButton(), layout.noX, layout.noKey },
            { &alert.getCancelButton(), layout.cancelX, layout.cancelKey },
        };
        // Every visible button is expected on one row, taken from the Yes button, which every set
        // shows.
        const int buttonY = alert.getYesButton().getY();
        for (const auto& [button, x, key] : buttons)
        {
            SCOPED_TRACE(testing::Message() << "set " << layout.buttonSet << ", " << button->getButtonText());
            // Hidden buttons only have to report themselves invisible; their bounds and captions
            // are not checked.
            EXPECT_EQ(button->isVisible(), x >= 0);
            if (x < 0)
                continue;
            EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(x, buttonY, 88, 24));
            EXPECT_EQ(button->getButtonText(), CQVWResource::getString(key));
            // A key with no string would make both sides of the previous check equal and empty, so
            // this catches a missing resource.
            EXPECT_TRUE(button->getButtonText().isNotEmpty());
        }
    }
}

TEST_F(AlertDialogTest, TheDialogGrowsWithItsMessageAndShowsAllOfIt)
{
    AlertDialogComponent shortAlert(0, "Short message.");
    const int lineHeight = shortAlert.getMessageEditor().getTextHeight();
    // 81 is the fixed part of the height: 16 above the text, 25 between text and buttons, 24 of
    // button and 16 below.
    EXPECT_EQ(shortAlert.getHeight(), lineHeight + 81);
    EXPECT_EQ(shortAlert.getYesButton().getY(), 16 + lineHeight + 25);
    EXPECT_EQ(shortAlert.getMessageEditor().getBounds(), juce::Rectangle<int>(16, 16, 384, 56));

    juce::String longText;
    for (int i = 0; i < 12; ++i)
        longText << "The file could not be read because its contents are damaged or incomplete. ";
    AlertDialogComponent longAlert(2, longText);
    const auto& editor = longAlert.getMessageEditor();
    const int textHeight = editor.getTextHeight();
    // Twelve sentences at 384 pixels wide must wrap to more than four lines, or the later checks
    // would not prove the area grows past three lines.
    ASSERT_GT(textHeight, 4 * lineHeight);

    EXPECT_EQ(longAlert.getHeight(), textHeight + 81);
    for (auto* button : { &longAlert.getYesButton(), &longAlert.getNoButton(), &longAlert.getCancelButton() })
    {
        EXPECT_EQ(button->getY(), 16 + textHeight + 25);
        EXPECT_GE(button->getY(), editor.getBottom()); // no button covers the text
        EXPECT_LE(button->getBottom(), longAlert.getHeight());
    }
    // The message area holds the whole text instead of cutting it off after three lines.
    EXPECT_EQ(editor.getX(), 16);
    EXPECT_EQ(editor.getWidth(), 384);
    EXPECT_GE(editor.getHeight(), textHeight);
    EXPECT_EQ(editor.getText(), longText);
}

TEST_F(AlertDialogTest, ButtonsEscapeAndCloseEndTheDialogWithTheirResults)
{
    struct Case
    {
        int buttonSet;
        const char* what;
        std::function<void(AlertDialogComponent&, juce::DialogWindow&)> act;
        int expected;
    };
    auto escape = [](AlertDialogComponent&, juce::DialogWindow& window) {
        // Through the window's peer, as a key typed by the user reaches whatever has the focus.
        window.getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    };
    // Yes and OK give 1 and No gives 2; Cancel, Escape and the close button give 0, and Escape
    // gives 0 even in set 0, which has no Cancel button.
    const std::vector<Case> cases {
        { 0, "OK", [](AlertDialogComponent& a, juce::DialogWindow&) { click(a.getYesButton()); }, 1 },
        { 0, "Escape", escape, 0 },
        { 1, "OK", [](AlertDialogComponent& a, juce::DialogWindow&) { click(a.getYesButton()); }, 1 },
        { 1, "Cancel", [](AlertDialogComponent& a, juce::DialogWindow&) { click(a.getCancelButton()); }, 0 },
        { 1, "Escape", escape, 0 },
        { 2, "Yes", [](AlertDialogComponent& a, juce::DialogWindow&) { click(a.getYesButton()); }, 1 },
        { 2, "No", [](AlertDialogComponent& a, juce::DialogWindow&) { click(a.getNoButton()); }, 2 },
        { 2, "Cancel", [](AlertDialogComponent& a, juce::DialogWindow&) { click(a.getCancelButton()); }, 0 },
        { 2, "Escape", escape, 0 },
        { 2, "close button", [](AlertDialogComponent&, juce::DialogWindow& w) { w.closeButtonPressed(); }, 0 },
    };
    for (const auto& c : cases)
    {
        AlertDialogComponent alert(c.buttonSet, "Save the changes?");
        // runRealDialog acts only once the alert shows inside its window, and ends the dialog with
        // -99 if it is still open 20 seconds later, so a wrong result shows as -99 instead of a
        // hang.
        const int result = runRealDialog(alert, [&](juce::DialogWindow& window) { c.act(alert, window); });
        EXPECT_EQ(result, c.expected) << "set " << c.buttonSet << ", " << c.what;
        // Ending the dialog has to leave the alert with no parent, so the alert on the stack is
        // not still held by a closed window when it is destroyed.
        EXPECT_EQ(alert.getParentComponent(), nullptr);
    }
}

TEST_F(AlertDialogTest, AButtonOutsideADialogWindowDoesNothing)
{
    AlertDialogComponent alert(2, "Loose.");
    juce::Component host;
    host.addAndMakeVisible(alert);
    // Calls the handler directly, with no DialogWindow above the alert: nothing ends and the alert
    // stays in its host.
    alert.buttonClicked(&alert.getNoButton());
    EXPECT_EQ(alert.getParentComponent(), &host);
}

namespace
{
// Records the open flag each time observers are told of a change; it registers on construction and
// unregisters on destruction, so it is never left behind as a listener.
struct ModalStateRecorder : ui::ModalDialogStateObserver
{
    ModalStateRecorder() { ui::ModalDialogState::getInstance()->addListener(this); }
    ~ModalStateRecorder() override { ui::ModalDialogState::getInstance()->removeListener(this); }
    // The flag is read when the notice arrives, not when the state changed, so a late notice
    // records the state of that later moment.
    void modalDialogStateChanged() override { seen.push_back(ui::ModalDialogState::getInstance()->isModalDialogOpen()); }
    std::vector<bool> seen;
};
} // namespace

TEST_F(AlertDialogTest, AnAlertHoldsTheModalStateWhileItIsOpen)
{
    // While the replacement lives, showAlertDialog goes to the scripted seam instead of a real
    // window; leaving the scope restores the previous seam.
    ScriptedDialogSeam seam;
    ui::DialogSeam::ScopedReplacement replacement(seam);
    ModalStateRecorder recorder;

    bool openWhileShown = false;
    juce::String shownMessage;
    int shownButtonSet = -1;
    seam.answer = [&](juce::Component& content) {
        openWhileShown = ui::ModalDialogState::getInstance()->isModalDialogOpen();
        auto* alert = dynamic_cast<AlertDialogComponent*>(&content);
        if (alert != nullptr)
        {
            shownMessage = alert->getMessageEditor().getText();
            // Only the Cancel button's visibility is read, which tells set 0 from the others; this
            // test expects set 0.
            shownButtonSet = alert->getCancelButton().isVisible() ? 2 : 0;
            // Observers hear of the open dialog while it is still up.
            svtn_test::runMessageLoopUntil([&] { return ! recorder.seen.empty(); });
        }
        // 1 answers the alert as its OK button would.
        return 1;
    };

    showAlertDialog("Error", "The file could not be opened.");

    ASSERT_EQ(seam.requests.size(), 1u);
    EXPECT_EQ(seam.requests[0].title, "Error");
    EXPECT_EQ(shownMessage, "The file could not be opened.");
    EXPECT_EQ(shownButtonSet, 0);
    EXPECT_TRUE(openWhileShown);
    // The state is already clear when showAlertDialog returns; the recorder is checked only after
    // the message loop has run, since its notices are awaited there.
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return recorder.seen.size() >= 2; }));
    // The first notice heard reports the dialog open and the last reports it closed.
    EXPECT_EQ(recorder.seen.front(), true);
    EXPECT_EQ(recorder.seen.back(), false);
}

TEST_F(AlertDialogTest, AnAlertWhileAnotherDialogIsOpenIsDropped)
{
    ScriptedDialogSeam seam;
    ui::DialogSeam::ScopedReplacement replacement(seam);

    // Another dialog holds the state: nothing is shown and the state stays as it was.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    showAlertDialog("Error", "Dropped.");
    EXPECT_TRUE(seam.requests.empty());
    EXPECT_TRUE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    // Cleared before the second part so the outer alert is allowed to open.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);

    // An alert raised from inside an alert is dropped too, and the outer one still clears the state.
    seam.answer = [](juce::Component&) {
        showAlertDialog("Error", "Nested.");
        return 1;
    };
    showAlertDialog("Error", "Outer.");
    // Only the outer alert reached the seam; the nested one, raised while the outer held the
    // state, was dropped.
    ASSERT_EQ(seam.requests.size(), 1u);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
}

// What the open dialog's own action has to tell opens above that dialog, which stays modal.
// Nothing else gets through: an alert raised from inside that alert, one raised while a chooser
// or an exchange that the action opened is up, or one raised outside the action.
TEST_F(AlertDialogTest, AnAlertOfTheOpenDialogsOwnActionOpensAboveIt)
{
    ScriptedDialogSeam seam;
    ui::DialogSeam::ScopedReplacement replacement(seam);
    auto* modal = ui::ModalDialogState::getInstance();
    std::vector<juce::String> shown;
    seam.answer = [&](juce::Component& content) {
        if (auto* alert = dynamic_cast<AlertDialogComponent*>(&content))
            shown.push_back(alert->getMessageEditor().getText());
        // Every shown alert runs with the state set, and the alert it raises from inside is
        // expected to be dropped.
        EXPECT_TRUE(modal->isModalDialogOpen());
        showAlertDialog("Error", "Nested.");
        return 1;
    };

    {
        // ScopedOpen holds the state for its scope; the final check shows it clear again once this
        // scope ends.
        const ui::ModalDialogState::ScopedOpen dialog;
        // Dropped: a dialog is open and no action of it is running.
        showAlertDialog("Error", "Before the action.");
        {
            // Inside this scope one alert at a time may open above the dialog.
            const ui::ModalDialogState::ScopedActionOfOpenDialog action;
            showAlertDialog("Error", "Above the dialog.");
            EXPECT_TRUE(modal->isModalDialogOpen()) << "the dialog is still up";
            {
                const ui::ModalDialogState::ScopedOpen chooser;
                showAlertDialog("Error", "Over the chooser.");
            }
            showAlertDialog("Error", "After the chooser.");
            // Setting the state directly, with no scope, drops the next alert just as an open
            // chooser does.
            modal->setModalDialogOpen(true); // an exchange sets the state itself
            showAlertDialog("Error", "Over the exchange.");
        }
        // Dropped again: the action's scope has ended while the dialog is still open.
        showAlertDialog("Error", "After the action.");
        EXPECT_TRUE(modal->isModalDialogOpen());
    }
    EXPECT_FALSE(modal->isModalDialogOpen());
    // Of the seven alerts raised in the scopes and the nested ones raised from the two shown, only
    // these two reach the seam.
    EXPECT_EQ(shown, (std::vector<juce::String> { "Above the dialog.", "After the chooser." }));
}

// Uses no seam replacement, so the alert opens in the application's own modal window.
TEST_F(AlertDialogTest, ARealAlertEndsWithItsOkButton)
{
    // The application's own seam, a real window: the OK button is found in the dialog on screen.
    struct Clicker : juce::Timer
    {
        void timerCallback() override
        {
            // Scans every window on the desktop for a dialog whose content is an alert, clicks its
            // OK once, then waits 250 more ticks (about 5 seconds at 20 ms) before forcing -99.
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                if (auto* window = dynamic_cast<juce::DialogWindow*>(juce::Desktop::getInstance().getComponent(i)))
                    if (auto* alert = dynamic_cast<AlertDialogComponent*>(window->getContentComponent()))
                    {
                        // Taken from the window on screen, so the title passed to showAlertDialog
                        // is checked as the window's name.
                        title = window->getName();
                        if (! clicked)
                        {
                            clicked = true;
                            alert->getYesButton().triggerClick();
                        }
                        else if (++waits > 250)
                        {
                            forced = true;
                            window->exitModalState(-99);
                        }
                    }
        }
        juce::String title;
        bool clicked = false, forced = false;
        int waits = 0;
    } clicker;
    clicker.startTimer(20);

    // Blocks here while the real dialog runs its modal loop, during which the timer fires.
    showAlertDialog("Error", "Real.");
    clicker.stopTimer();

    EXPECT_EQ(clicker.title, "Error");
    EXPECT_TRUE(clicker.clicked);
    EXPECT_FALSE(clicker.forced);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
}

// Only ticking the box and pressing OK turns the warning off; OK gives 1 and Cancel gives 0
// whatever the box says.
TEST_F(AlertDialogTest, TheWriteWarningStoresTheCheckBoxOnlyOnOk)
{
    auto* preferences = x52718_preferences::PreferencesData::getInstance();
    struct Case
    {
        bool tick;
        bool pressOk;
        int expectedResult;
        bool expectedWarn;
    };
    for (const auto& c : std::vector<Case> { { true, true, 1, false }, { true, false, 0, true },
                                             { false, true, 1, true }, { false, false, 0, true } })
    {
        // Reset for each case, so a case that turned the warning off does not decide the next one.
        preferences->setBool("WarnBeforeWriting", true);
        WriteWarningComponent warning;
        warning.setSize(455, 110);
        const int result = runRealDialog(warning, [&](juce::DialogWindow&) {
            // A synchronous notification lets the toggle's listeners see the tick before the click
            // is handled.
            warning.getDontConfirmToggle().setToggleState(c.tick, juce::sendNotificationSync);
            (c.pressOk ? warning.getOkButton() : warning.getCancelButton()).triggerClick();
        });
        EXPECT_EQ(result, c.expectedResult) << c.tick << c.pressOk;
        EXPECT_EQ(preferences->getBool("WarnBeforeWriting", true), c.expectedWarn) << c.tick << c.pressOk;
    }
}

TEST_F(AlertDialogTest, TheWriteWarningShowsItsTextsInTheDialogFont)
{
    WriteWarningComponent warning;
    EXPECT_EQ(warning.getLine1Label().getText(), CQVWResource::getString("WriteWarningDialogLine1"));
    EXPECT_EQ(warning.getLine2Label().getText(), CQVWResource::getString("WriteWarningDialogLine2"));
    EXPECT_EQ(warning.getOkButton().getButtonText(), CQVWResource::getString("CommonOK"));
    EXPECT_EQ(warning.getCancelButton().getButtonText(), CQVWResource::getString("CommonCancel"));
    EXPECT_EQ(warning.getDontConfirmToggle().getButtonText(),
              CQVWResource::getString("WriteWarningDialogDontConfirmNext"));
    EXPECT_FALSE(warning.getDontConfirmToggle().getToggleState());
    EXPECT_FLOAT_EQ(warning.getLine1Label().getFont().getHeight(), 20.0f);
    // OK sits right of Cancel with an 8-pixel gap: 288 + 72 + 8 = 368, and OK ends at 440.
    EXPECT_EQ(warning.getOkButton().getBounds(), juce::Rectangle<int>(368, 72, 72, 24));
    EXPECT_EQ(warning.getCancelButton().getBounds(), juce::Rectangle<int>(288, 72, 72, 24));
}

TEST_F(AlertDialogTest, BackgroundsFollowTheMemberCode)
{
    AlertDialogComponent alert(0, "Colour.");
    WriteWarningComponent warning;
    warning.setSize(455, 110);
    // Samples one pixel just inside the top-left corner, where only the background is drawn.
    auto corner = [](juce::Component& c) { return c.createComponentSnapshot({ 0, 0, 4, 4 }).getPixelAt(1, 1); };

    EXPECT_EQ(corner(alert), juce::Colours::white);
    EXPECT_EQ(corner(warning), juce::Colours::white);
    // The same components are snapshotted again without being rebuilt, so their colour is expected
    // to follow the code when painting; the code is restored when the test ends.
    svtn_ui_test::ScopedMemberCode dark(8);
    EXPECT_EQ(corner(alert), juce::Colour(0xff333333));
    EXPECT_EQ(corner(warning), juce::Colour(0xff333333));
}

TEST_F(AlertDialogTest, TheMessageIsDrawnReadably)
{
    AlertDialogComponent alert(2, "The library has been changed. Do you want to save the changes before the "
                                  "library is replaced?");
    const auto image = alert.createComponentSnapshot(alert.getLocalBounds(), true, 1.0f);

    // Dark text pixels across the message area, and the captions drawn on the buttons.
    auto darkPixels = [&](juce::Rectangle<int> area) {
        // Counts pixels darker than 0.4 brightness; over 200 in the text area and over 10 inside
        // the No button, shrunk by 4 to skip its edge, mean text was drawn there.
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y).getBrightness() < 0.4f)
                    ++count;
        return count;
    };
    const auto& editor = alert.getMessageEditor();
    EXPECT_GT(darkPixels({ editor.getX(), editor.getY(), editor.getWidth(), editor.getTextHeight() }), 200);
    EXPECT_GT(darkPixels(alert.getNoButton().getBounds().reduced(4)), 10);

    if (const char* folder = std::getenv("SVTN_SCREENSHOT_DIR"))
    {
        juce::File target = juce::File(folder).getChildFile("alert.png");
        // Deleted first because a FileOutputStream on an existing file writes at its end, which
        // would leave old bytes in front of the image.
        target.deleteFile();
        juce::FileOutputStream out(target);
        ASSERT_TRUE(out.openedOk());
        EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
    }
}

// Replacements nest as a stack: each one's end brings back the seam that was active when it began,
// down to the application's.
TEST(DialogSeam, ReplacementsNestAndRestoreTheApplicationSeam)
{
    auto& application = ui::DialogSeam::get();
    ScriptedDialogSeam outer, inner;
    {
        ui::DialogSeam::ScopedReplacement first(outer);
        EXPECT_EQ(&ui::DialogSeam::get(), &outer);
        {
            ui::DialogSeam::ScopedReplacement second(inner);
            EXPECT_EQ(&ui::DialogSeam::get(), &inner);
        }
        EXPECT_EQ(&ui::DialogSeam::get(), &outer);
    }
    EXPECT_EQ(&ui::DialogSeam::get(), &application);
}
