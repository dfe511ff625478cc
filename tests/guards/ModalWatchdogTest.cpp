/*
 * Checks ModalWatchdog through DialogSeam's modal dialog, with Question as the dialog content.
 * When nobody answers, exactly one failure is reported that names the title and the visible texts
 * and skips the hidden one; the dialog then ends with 0 well inside ten seconds. When a timer
 * presses OK in time, the dialog's own result 7 comes back and nothing fails. gtest's fake
 * reporter catches the watchdog's failure, so the expected failure does not fail the test itself.
 */
#include "tests/support/ModalWatchdog.h"
#include "ui/dialogs/DialogSeam.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
// A question with a visible and a hidden text and a button that nobody presses.
struct Question : juce::Component
{
    Question()
    {
        for (auto* child : std::initializer_list<juce::Component*> { &text, &hidden, &ok })
            addAndMakeVisible(child);
        // The hidden label is added but not shown, so the report must leave it out.
        hidden.setVisible(false);
        text.setBounds(10, 10, 280, 24);
        ok.setBounds(200, 60, 80, 24);
        setSize(300, 100);
    }
    juce::Label text { {}, "Keep the changes?" };
    juce::Label hidden { {}, "not on show" };
    juce::TextButton ok { "OK" };
};
} // namespace

TEST(ModalWatchdog, AnUnansweredDialogFailsTheTestWithWhatItShowedAndIsEnded)
{
    Question question;
    ::testing::TestPartResultArray failures;
    int result = -1;
    const auto start = juce::Time::getMillisecondCounter();
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        svtn_test::ModalWatchdog watchdog(300);
        // Blocks until the dialog ends; with nobody answering, only the watchdog ends it.
        result = ui::DialogSeam::get().runModalDialog("Unsaved changes", question);
    }
    ASSERT_EQ(failures.size(), 1);
    const juce::String reported = failures.GetTestPartResult(0).message();
    // The watchdog ends the dialog with 0.
    EXPECT_EQ(result, 0);
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 10000u);
    // The report gives the quoted title, then the visible texts joined by " | ", with buttons in
    // brackets.
    EXPECT_TRUE(reported.contains("\"Unsaved changes\": Keep the changes? | [OK]")) << reported;
    EXPECT_FALSE(reported.contains("not on show")) << reported;
}

TEST(ModalWatchdog, ADialogAnsweredInTimeIsLeftAlone)
{
    struct Answer : juce::Timer
    {
        Question* question = nullptr;
        void timerCallback() override
        {
            // The timer fires every 10 ms and clicks only once the question is on screen, that is,
            // once the dialog is up.
            if (question->isShowing())
                question->ok.triggerClick();
        }
    };
    Question question;
    // Ends the enclosing dialog window with 7, the result the test expects back from
    // runModalDialog.
    question.ok.onClick = [&] {
        if (auto* window = question.findParentComponentOfClass<juce::DialogWindow>())
            window->exitModalState(7);
    };
    Answer answer;
    answer.question = &question;
    answer.startTimer(10);

    ::testing::TestPartResultArray failures;
    int result = -1;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        svtn_test::ModalWatchdog watchdog;
        result = ui::DialogSeam::get().runModalDialog("Unsaved changes", question);
    }
    EXPECT_EQ(result, 7);
    EXPECT_EQ(failures.size(), 0);
}
