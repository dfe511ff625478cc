/*
 * Tests the first handling of ApplicationStartupProcess and the application's quit check.
 * Subclasses replace invokeReceiveLibrary to count calls or to record the port and search state at
 * that moment. handle queues the process's async update and runs it at once with
 * handleUpdateNowIfNeeded, standing in for the message loop. The quit tests drive confirmQuit with
 * scripted dialog answers through a ScriptedSeam while toggling the shared device-search flag,
 * modal dialog state and communication manager's busy flag, which TearDown resets.
 */
#include "tests/support/ShellTestSupport.h"

#include "startup/ApplicationStartupProcess.h"
#include "app/DataEditStatus.h"
#include "base/ModalDialogState.h"
#include "app/PreferencesData.h"
#include "startup/sorvatoneLibrarianApplication.h"
#include "data/DataCenter.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace svtn_shell_test;

struct CountingStartupProcess : x52718_application::ApplicationStartupProcess
{
    // Counts calls instead of receiving, so a test sees how often a handling asked for a receive.
    void invokeReceiveLibrary() override { ++receives; }
    int receives = 0;
};

class StartupProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApplicationState();
        // Ports by name, none configured: opening fails at once, without a device search.
        midi::MidiDeviceManager::getInstance()->setAutoScan(false);
    }
    void TearDown() override { resetApplicationState(); }

    static void handle(CountingStartupProcess& process)
    {
        // handleUpdateNowIfNeeded runs the pending async update synchronously, so the handling is
        // done before handle returns.
        process.triggerAsyncUpdate();
        process.handleUpdateNowIfNeeded();
    }
};

TEST_F(StartupProcessTest, FirstHandlingReceivesOnceUnlessAFileWasOpenedOrAutoReceiveIsOff)
{
    struct Case
    {
        bool fileOpened;
        const char* autoReceive; // stored text, or none
        int receives;
    };
    // A missing AutoReceive counts as on, and an opened file suppresses the receive even with
    // AutoReceive on.
    const Case cases[] = { { false, nullptr, 1 }, { false, "1", 1 }, { false, "0", 0 }, { true, "1", 0 } };
    for (const auto& c : cases)
    {
        auto* preferences = x52718_preferences::PreferencesData::getInstance();
        if (c.autoReceive != nullptr)
            preferences->setString("AutoReceive", c.autoReceive);
        CountingStartupProcess process;
        process.fileOpened = c.fileOpened;
        handle(process);
        EXPECT_EQ(process.receives, c.receives);
        EXPECT_TRUE(process.startupCompleted);

        // Later device searches only open the ports.
        process.deviceScanFinished();
        process.handleUpdateNowIfNeeded();
        EXPECT_EQ(process.receives, c.receives);
        // The reset also restores automatic scanning, so it is switched off again before the next
        // case.
        resetApplicationState();
        midi::MidiDeviceManager::getInstance()->setAutoScan(false);
    }
}

// After the search at start, which found nothing: the automatic receive reports that search's
// answer rather than looking again, the handling itself never starts a search (it runs after
// every search), and the next exchange does look again.
TEST_F(StartupProcessTest, TheStartUpReceiveTakesTheAnswerOfTheSearchItFollows)
{
    struct ReceivingStartupProcess : x52718_application::ApplicationStartupProcess
    {
        void invokeReceiveLibrary() override
        {
            opened = midi::MidiDeviceManager::getInstance()->openPorts();
            // Records whether a search was running at the moment of the receive.
            searchedForTheReceive = midi::deviceSearchRunning;
        }
        // Both start true so the expectations below fail unless the receive actually ran.
        bool opened = true;
        bool searchedForTheReceive = true;
    };

    auto* manager = midi::MidiDeviceManager::getInstance();
    manager->setAutoScan(true);
    manager->deviceScanFinished(); // as a search that found nothing ends
    ASSERT_FALSE(manager->getScanner().isFound());

    ReceivingStartupProcess process;
    // Two handlings, each after a search ends; neither may start a search.
    for (int handling = 0; handling < 2; ++handling)
    {
        process.deviceScanFinished();
        process.handleUpdateNowIfNeeded();
        EXPECT_FALSE(midi::deviceSearchRunning);
    }
    EXPECT_FALSE(process.opened);
    EXPECT_FALSE(process.searchedForTheReceive);

    // Outside the start-up handling, openPorts with nothing found starts a new search and reports
    // failure at once.
    EXPECT_FALSE(manager->openPorts());
    EXPECT_TRUE(midi::deviceSearchRunning);
    // Waits up to 15000 ms for that search to end so it does not run into the next test.
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([] { return ! midi::deviceSearchRunning; }, 15000));
}

TEST_F(StartupProcessTest, DestroyedProcessLeavesTheDeviceManagersListeners)
{
    auto* manager = midi::MidiDeviceManager::getInstance();
    {
        CountingStartupProcess process;
        manager->addListener(&process);
        ASSERT_EQ(manager->getListeners().size(), 1u);
        // Leaves an async update pending when the process is destroyed.
        process.triggerAsyncUpdate();
    }
    // A search ending now reaches no deleted process.
    EXPECT_TRUE(manager->getListeners().empty());
    manager->deviceScanFinished();
    // Delivering queued messages after the deletion must reach no destroyed process.
    svtn_test::deliverPendingMessages();
}

class QuitTest : public StartupProcessTest
{
protected:
    void TearDown() override
    {
        // A test may leave the flag set; it is cleared before the shared reset.
        midi::deviceSearchRunning = false;
        StartupProcessTest::TearDown();
    }
    // Records the dialogs shown and hands out queued answers in order.
    ScriptedSeam seam;
};

TEST_F(QuitTest, QuitIsRefusedWhileADeviceSearchRunsEvenAfterTheDiscardQuestion)
{
    // An edit makes quitting ask whether to drop the changes.
    x52718_data::DataCenter::getInstance()->libraryData.initialize();
    renameProgram(0, "Edited");
    midi::deviceSearchRunning = true;

    seam.dialogAnswers.push_back(2); // No: drop the changes
    // Even after the answer to drop the changes, the running search refuses the quit.
    EXPECT_FALSE(sorvatoneLibrarianApplication::confirmQuit());
    EXPECT_EQ(seam.dialogs.size(), 1u);

    // Search over: the next quit asks again and goes.
    midi::deviceSearchRunning = false;
    seam.dialogAnswers.push_back(2);
    EXPECT_TRUE(sorvatoneLibrarianApplication::confirmQuit());
    EXPECT_EQ(seam.dialogs.size(), 2u);

    // Cancel keeps the application running.
    seam.dialogAnswers.push_back(0);
    EXPECT_FALSE(sorvatoneLibrarianApplication::confirmQuit());
}

TEST_F(QuitTest, QuitIsIgnoredWhileAModalDialogOrAnExchangeRuns)
{
    // With nothing edited and nothing running, quit proceeds without a dialog.
    EXPECT_TRUE(sorvatoneLibrarianApplication::confirmQuit());

    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    EXPECT_FALSE(sorvatoneLibrarianApplication::confirmQuit());
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);

    x52718_midi::MidiCommunicationManager::getInstance()->busy = true;
    EXPECT_FALSE(sorvatoneLibrarianApplication::confirmQuit());
    x52718_midi::MidiCommunicationManager::getInstance()->busy = false;
    // The refused quits returned without showing any dialog.
    EXPECT_TRUE(seam.dialogs.empty());
}
} // namespace
