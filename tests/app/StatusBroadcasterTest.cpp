/*
 * Tests the application's status objects and change broadcasters: asynchronous delivery,
 * coalescing of repeated triggers, which setters compare values first, calling order with
 * duplicate registrations, removal during a pass, the thread of delivery, and undo-manager changes
 * becoming dataChanged calls. One Recorder type implements every observer interface and appends
 * its name to the test's shared log. Tests either force a pass with handleUpdateNowIfNeeded or run
 * the message loop until the log fills, then drain pending messages so that a second, unwanted
 * delivery would show. TearDown deletes each singleton, so every test gets fresh instances.
 */
#include "app/ApplicationUndoManager.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataEditStatus.h"
#include "app/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "app/PreferencesDataChangeBroadcaster.h"
#include "app/PresetDataChangeBroadcaster.h"
#include "app/SelectedProgramStatus.h"
#include "app/SelectedTabStatus.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One recorder for every observer interface: logs "name" per call, checks the thread, and keeps
// the value passed by the two status objects that pass one.
struct Recorder : application::DataEditStatusListener,
                  application::LastSavedFileStatusListener,
                  application::PreferencesDataChangeBroadcasterObserver,
                  data::DataChangeObserver,
                  data::PresetDataChangeBroadcasterObserver,
                  ui::ModalDialogStateObserver,
                  ui::SelectedProgramStatusObserver,
                  ui::SelectedTabStatusObserver
{
    // Holds a reference to the fixture's log, so a recorder must not outlive the test that made
    // it.
    Recorder(std::string nameToUse, std::vector<std::string>& logToUse) : name(std::move(nameToUse)), log(logToUse) {}

    void record()
    {
        log.push_back(name);
        // The flag is sticky: one call off the message thread is enough to set it for good.
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            offMessageThread = true;
    }

    // Stores the passed value before logging, so a test can check what the pass reported.
    void dataEditStatusChanged(const bool& edited) override { lastEdited = edited; record(); }
    void lastSavedFileStatusChanged(const juce::File& file) override { lastFile = file; record(); }
    void preferencesDataChanged() override { record(); }
    void dataChanged() override { record(); }
    void presetDataChanged() override { record(); }
    void modalDialogStateChanged() override { record(); }
    void selectedProgramStatusChanged() override { record(); }
    void selectedTabStatusChanged() override { record(); }

    std::string name;
    std::vector<std::string>& log;
    bool offMessageThread = false;
    bool lastEdited = false;
    juce::File lastFile;
};

// Delivers what is pending, so that a second, unexpected delivery would show up.
void drainMessages()
{
    svtn_test::deliverPendingMessages();
}

class StatusBroadcasters : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Fresh instances for every test; deleting clears each instance pointer.
        delete application::DataEditStatus::getInstanceWithoutCreating();
        delete application::LastSavedFileStatus::getInstanceWithoutCreating();
        delete application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating();
        delete data::DataChangeBroadcaster::getInstanceWithoutCreating();
        delete data::PresetDataChangeBroadcaster::getInstanceWithoutCreating();
        delete ui::ModalDialogState::getInstanceWithoutCreating();
        delete ui::SelectedProgramStatus::getInstanceWithoutCreating();
        delete ui::SelectedTabStatus::getInstanceWithoutCreating();
        // Deleted after the data change broadcaster that listens to it.
        delete application::ApplicationUndoManager::getInstanceWithoutCreating();
    }

    std::vector<std::string> log;
};

// Each perform adds one to the referenced int and each undo subtracts one, so the int shows how
// many actions are in effect. The int must outlive the undo history that holds the action.
struct NoteAction : juce::UndoableAction
{
    explicit NoteAction(int& target) : value(target) {}
    bool perform() override { ++value; return true; }
    bool undo() override { --value; return true; }
    int& value;
};
} // namespace

TEST_F(StatusBroadcasters, StartValues)
{
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), juce::File());
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    EXPECT_EQ(ui::SelectedProgramStatus::getInstance()->getSelectedPrograms(), std::vector<unsigned int> { 0 });
    EXPECT_EQ(ui::SelectedTabStatus::getInstance()->getSelectedTabIndex(), 0);
    EXPECT_TRUE(ui::SelectedTabStatus::getInstance()->getSelectedTabName().isEmpty());
}

TEST_F(StatusBroadcasters, EditedFlagCoalescesAndReportsTheValueStoredWhenThePassRuns)
{
    auto* status = application::DataEditStatus::getInstance();
    Recorder a("a", log), b("b", log);
    status->addListener(&a);
    status->addListener(&b);

    status->setEdited(true);
    status->setEdited(true);
    EXPECT_TRUE(log.empty()) << "delivery is asynchronous";
    // Runs the pending pass at once. Two identical sets before it yield one call per listener.
    status->handleUpdateNowIfNeeded();
    drainMessages();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    EXPECT_TRUE(a.lastEdited);

    log.clear();
    // Three sets then one pass: the listeners hear once, and they get false, the value stored when
    // the pass runs.
    status->setEdited(false);
    status->setEdited(true);
    status->setEdited(false);
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return log.size() == 2; }));
    drainMessages();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    EXPECT_FALSE(a.lastEdited);
    EXPECT_FALSE(b.lastEdited);

    // The stored value again: nobody is told.
    log.clear();
    // Already false, so no pass is triggered.
    status->setEdited(false);
    drainMessages();
    EXPECT_TRUE(log.empty());
    status->removeListener(&a);
    status->removeListener(&b);
}

TEST_F(StatusBroadcasters, LastSavedFileNotifiesOnlyForAnotherFile)
{
    auto* status = application::LastSavedFileStatus::getInstance();
    Recorder observer("o", log);
    status->addListener(&observer);

    const juce::File file("/tmp/Library.svtnlib");
    // A new file triggers a pass.
    status->setLastSavedFile(file);
    status->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(observer.lastFile, file);

    // An equal path triggers nothing.
    status->setLastSavedFile(juce::File("/tmp/Library.svtnlib"));
    drainMessages();
    EXPECT_EQ(log.size(), 1u);

    // Paths on this platform's file systems differ by case, so this is another file.
    status->setLastSavedFile(juce::File("/tmp/library.svtnlib"));
    status->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(status->getLastSavedFile().getFullPathName(), "/tmp/library.svtnlib");

    // The empty file also counts as another file, and it is passed on as is.
    status->setLastSavedFile(juce::File());
    status->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(observer.lastFile, juce::File());
    status->removeListener(&observer);
}

TEST_F(StatusBroadcasters, SettersWithoutEqualityCheckAlwaysNotify)
{
    Recorder observer("o", log);
    auto* modal = ui::ModalDialogState::getInstance();
    auto* selection = ui::SelectedProgramStatus::getInstance();
    auto* tab = ui::SelectedTabStatus::getInstance();
    modal->addListener(&observer);
    selection->addListener(&observer);
    tab->addListener(&observer);

    // False is already the start value, yet a pass still follows.
    modal->setModalDialogOpen(false);
    modal->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 1u);

    selection->setSelectedPrograms({ 0 });
    selection->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 2u);
    // Two programs in a given order are stored and returned in that order.
    selection->setSelectedPrograms({ 7, 3 });
    selection->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(selection->getSelectedPrograms(), (std::vector<unsigned int> { 7, 3 }));

    // The same tab as at the start still notifies.
    tab->setSelectedTab(0, {});
    tab->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 4u);
    tab->setSelectedTab(1, "MICROTUNING");
    tab->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(tab->getSelectedTabIndex(), 1);
    EXPECT_EQ(tab->getSelectedTabName(), "MICROTUNING");

    modal->removeListener(&observer);
    selection->removeListener(&observer);
    tab->removeListener(&observer);
}

TEST_F(StatusBroadcasters, PassCallsObserversInRegistrationOrderWithDuplicates)
{
    auto* modal = ui::ModalDialogState::getInstance();
    Recorder a("a", log), b("b", log), c("c", log), never("never", log);
    modal->addListener(&b);
    modal->addListener(&a);
    modal->addListener(&c);
    modal->addListener(&a);
    // Removing an observer that was never added changes nothing.
    modal->removeListener(&never);

    modal->setModalDialogOpen(true);
    // The two sets coalesce into one pass, and that pass calls a twice because a is registered
    // twice.
    modal->setModalDialogOpen(false);
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return log.size() >= 4; }));
    drainMessages();
    EXPECT_EQ(log, (std::vector<std::string> { "b", "a", "c", "a" }));

    modal->removeListener(&a);
    log.clear();
    modal->setModalDialogOpen(true);
    modal->handleUpdateNowIfNeeded();
    // Only a's first registration went, so the remaining a is called last.
    EXPECT_EQ(log, (std::vector<std::string> { "b", "c", "a" }));
    modal->removeListener(&a);
    modal->removeListener(&b);
    modal->removeListener(&c);
}

TEST_F(StatusBroadcasters, PassStopsAtTheListsEndWhenAnObserverRemovesAnother)
{
    struct Remover : ui::SelectedProgramStatusObserver
    {
        ui::SelectedProgramStatusObserver* victim = nullptr;
        void selectedProgramStatusChanged() override
        {
            // Runs during the pass, removing first, which was already called.
            ui::SelectedProgramStatus::getInstance()->removeListener(victim);
        }
    };

    auto* selection = ui::SelectedProgramStatus::getInstance();
    Recorder first("first", log), last("last", log);
    Remover remover;
    remover.victim = &first;
    selection->addListener(&first);
    selection->addListener(&remover);
    selection->addListener(&last);

    selection->setSelectedPrograms({ 1 });
    // first is logged, then the remover shrinks the list, so last is skipped rather than called.
    selection->handleUpdateNowIfNeeded();
    // The list shrank to [remover, last]; the pass ends at its current end without a crash.
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));
    selection->removeListener(&remover);
    selection->removeListener(&last);
}

TEST_F(StatusBroadcasters, BroadcastersWithoutValueDeliverOnTheMessageThread)
{
    Recorder preferences("preferences", log), presets("presets", log);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(&preferences);
    data::PresetDataChangeBroadcaster::getInstance()->addListener(&presets);

    // Triggered from another thread, delivered on the message thread. The message loop runs only
    // once all three triggers are in, so the two of the same broadcaster must coalesce.
    juce::WaitableEvent triggered;
    // The triggers come from another thread while the message loop is not running.
    juce::Thread::launch([&triggered] {
        application::PreferencesDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
        data::PresetDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
        data::PresetDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
        triggered.signal();
    });
    // Waits up to ten seconds for the thread to finish its triggers.
    ASSERT_TRUE(triggered.wait(10000));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return log.size() >= 2; }));
    drainMessages();
    // Exactly two calls: one for preferences and one for presets, because the two preset triggers
    // merged.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(preferences.offMessageThread);
    EXPECT_FALSE(presets.offMessageThread);

    application::PreferencesDataChangeBroadcaster::getInstance()->removeListener(&preferences);
    data::PresetDataChangeBroadcaster::getInstance()->removeListener(&presets);

    // With nobody listening a pass is simply empty.
    data::PresetDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    // Empties the pending pass so that nothing is left for later tests.
    data::PresetDataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StatusBroadcasters, EveryUndoManagerChangeEndsInOneDataChangedPerObserver)
{
    auto* broadcaster = data::DataChangeBroadcaster::getInstance();
    // Only the broadcaster was created, so a non-null undo manager shows that the broadcaster made
    // it.
    auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating();
    ASSERT_NE(undoManager, nullptr) << "the broadcaster creates the undo manager it listens to";

    Recorder a("a", log), b("b", log);
    broadcaster->addListener(&a);
    broadcaster->addListener(&b);

    int value = 0;
    undoManager->beginNewTransaction("Test");
    // Two actions in one transaction still end in a single call per observer.
    undoManager->perform(new NoteAction(value));
    undoManager->perform(new NoteAction(value));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return log.size() >= 2; }));
    drainMessages();
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(value, 2);

    log.clear();
    // Undoes the whole transaction, so both increments revert and value returns to 0.
    undoManager->undo();
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return log.size() >= 2; }));
    EXPECT_EQ(value, 0);

    log.clear();
    // Clearing the history also counts as a change, and it removes the actions before value goes
    // out of scope.
    undoManager->clearUndoHistory();
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return log.size() >= 2; }));

    // Triggered directly by code that replaces library data outside the undo manager.
    log.clear();
    // The broadcaster can also be triggered directly, without the undo manager.
    broadcaster->triggerAsyncUpdate();
    broadcaster->handleUpdateNowIfNeeded();
    EXPECT_EQ(log.size(), 2u);

    broadcaster->removeListener(&a);
    broadcaster->removeListener(&b);
    // Every delivery in this test reached a on the message thread.
    EXPECT_FALSE(a.offMessageThread);
}
