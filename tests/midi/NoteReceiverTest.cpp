/*
 * Checks how the note receiver turns note-on and note-off messages from the simulated instrument
 * into per-key and per-pitch-class state, and how it tells its listeners about them. Each test
 * gets a fresh receiver with a recording listener and cleared static state arrays. The globals
 * currentTuningSlot and currentOctavePage are saved in SetUp and restored in TearDown. `play`
 * sends messages and runs the message loop until the expected count of notices has come. It then
 * lets anything still in flight arrive, so a surplus notice would fail the count. The tests cover
 * channels, velocity-zero note-offs, the scale page filter, burst order, ring overflow and
 * listener order.
 */
#include "app/TuningState.h"
#include "app/NoteOnOffReceiver.h"
#include "tests/support/InstrumentRig.h"
#include "tests/support/TestSupport.h"

using namespace proto_test;
using x52718_midi::MidiNoteReceiveTask;

namespace
{
// Keeps every notified note number in arrival order, note-ons and note-offs alike, so a test can
// compare the whole sequence at once.
struct HeardNotes : KbdGuidDisplayComponentListener
{
    void noteStateChanged(int note) override { notes.push_back(note); }
    std::vector<int> notes;
};
} // namespace

class NoteReceiverTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // These arrays are static and outlive each receiver, so without this a key lit by an
        // earlier test would still read 1 here.
        MidiNoteReceiveTask::incomingKeyStates.fill(0);
        MidiNoteReceiveTask::incomingPitchClassStates.fill(0);
        // The receiver reads these globals and the tests set them, so they are restored in
        // TearDown for later tests.
        savedSlot = currentTuningSlot;
        savedPage = currentOctavePage;
        receiver = std::make_unique<x52718_midi::NoteOnOffReceiver>();
        receiver->addListener(&heard);
    }

    void TearDown() override
    {
        // The receiver goes first, so it no longer exists when the globals are restored and the
        // base fixture tears the instrument down.
        receiver.reset();
        currentTuningSlot = savedSlot;
        currentOctavePage = savedPage;
        InstrumentTest::TearDown();
    }

    // Plays the messages and waits until the listener has heard `expected` note events.
    void play(const std::vector<Bytes>& messages, size_t expected)
    {
        for (const auto& m : messages)
            instrument->sendMessage(m);
        // The wait uses >= so that a surplus notice cannot make it hang; the exact count is
        // checked after everything has settled.
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return heard.notes.size() >= expected; }));
        // Anything more the instrument sent has reached the ring and been drained by now.
        ASSERT_TRUE(settle());
        // Hands on notices already queued for the message thread, so that an extra one would show
        // in the count below.
        ASSERT_TRUE(svtn_test::deliverPendingMessages());
        EXPECT_EQ(heard.notes.size(), expected);
    }

    std::unique_ptr<x52718_midi::NoteOnOffReceiver> receiver;
    HeardNotes heard;
    juce::uint8 savedSlot = 0;
    juce::uint8 savedPage = 0;
};

TEST_F(NoteReceiverTest, NoteOnAndOffOnAnyChannelLightAndClearTheKey)
{
    // As the comment at the end of this test says, with this slot any note counts for its pitch
    // class, whatever the page.
    currentTuningSlot = 2;
    // Status 0x95 is a note-on on the sixth MIDI channel; note 60 gives pitch class 60 mod 12 = 0.
    play({ { 0x95, 60, 100 } }, 1);
    EXPECT_EQ(MidiNoteReceiveTask::incomingKeyStates[60], 1);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[0], 1);

    play({ { 0x95, 60, 0 } }, 2); // a note on with velocity 0 is a note off
    EXPECT_EQ(MidiNoteReceiveTask::incomingKeyStates[60], 0);
    EXPECT_EQ(heard.notes, (std::vector<int>{ 60, 60 }));

    // The control change and program change between the two note messages add no notices, so the
    // count grows from 2 to 4 only. A 0x80 note-off with a nonzero velocity still clears the key.
    play({ { 0x90, 64, 90 }, { 0xB0, 7, 100 }, { 0xC0, 5 }, { 0x80, 64, 64 } }, 4);
    EXPECT_EQ(MidiNoteReceiveTask::incomingKeyStates[64], 0);
    EXPECT_EQ(heard.notes, (std::vector<int>{ 60, 60, 64, 64 }));

    // While an octave is edited any note sets its pitch class, whatever the page.
    play({ { 0x90, 25, 1 } }, 5);
    // Note 25 mod 12 = 1, and a velocity of 1 still counts as a note-on.
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[1], 1);
}

TEST_F(NoteReceiverTest, WhileAScaleIsEditedOnlyNotesOfThePageSetPitchClasses)
{
    currentTuningSlot = 6;
    // Page 5 starts at 5 × 12 = 60. Note 48 lights its key but lies off the page, so pitch class 0
    // stays clear, while note 62 on the page sets class 2.
    currentOctavePage = 5; // notes 60 to 71
    play({ { 0x90, 48, 100 } }, 1);
    EXPECT_EQ(MidiNoteReceiveTask::incomingKeyStates[48], 1);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[0], 0);

    play({ { 0x90, 62, 100 } }, 2);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[2], 1);
}

TEST_F(NoteReceiverTest, ABurstIsDrainedInArrivalOrder)
{
    std::vector<Bytes> burst;
    std::vector<int> expected;
    // Even steps send note-ons and odd steps note-offs, each on a different note from 30 to 79, so
    // the order holds whatever the kind of message.
    for (int i = 0; i < 50; ++i)
    {
        burst.push_back({ (uint8_t) (i % 2 == 0 ? 0x90 : 0x80), (uint8_t) (30 + i), 80 });
        expected.push_back(30 + i);
    }
    play(burst, 50);
    EXPECT_EQ(heard.notes, expected);
}

TEST_F(NoteReceiverTest, AFullRingDropsTheNewestEventsAndStaysConsistent)
{
    // Nothing drains while the message loop does not run: 600 events overflow the ring.
    for (int i = 0; i < 600; ++i)
        instrument->sendMessage({ 0x90, (uint8_t) (i % 128), 100 });
    // Lets all 600 messages reach the ring before the message loop runs, so the overflow happens
    // before any draining.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return heard.notes.size() >= 511; }));
    ASSERT_TRUE(svtn_test::deliverPendingMessages());
    // Only ringSize - 1 events fit; the wait above uses 511 for that count. The first note kept is
    // 0, so the oldest events survive and the newest are dropped.
    EXPECT_EQ(heard.notes.size(), (size_t) MidiNoteReceiveTask::ringSize - 1);
    EXPECT_EQ(heard.notes.front(), 0);

    // After the drain the ring takes events again: the one new note brings the total to ringSize.
    play({ { 0x90, 99, 100 } }, MidiNoteReceiveTask::ringSize);
    EXPECT_EQ(heard.notes.back(), 99);
}

TEST_F(NoteReceiverTest, ANoteOffClearsItsPitchClassOnlyWhereANoteOnWouldSetIt)
{
    currentTuningSlot = 1; // an octave: every note counts
    // 73 mod 12 = 1, so in an octave slot the note-off of 73 clears the class set by the note-on
    // of 61.
    play({ { 0x90, 61, 100 }, { 0x80, 73, 0 } }, 2);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[1], 0);
    play({ { 0x90, 61, 100 } }, 3);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[1], 1);

    currentTuningSlot = 7; // a scale, page 5: notes 60 to 71
    currentOctavePage = 5;
    // Note 52 lies off page 5, so its note-off leaves class 4, set by 64, untouched; only a note
    // on the page clears it.
    play({ { 0x90, 64, 100 }, { 0x80, 52, 0 } }, 5);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[4], 1);
    EXPECT_EQ(MidiNoteReceiveTask::incomingKeyStates[52], 0);
    play({ { 0x90, 64, 0 } }, 6);
    EXPECT_EQ(MidiNoteReceiveTask::incomingPitchClassStates[4], 0);
}

TEST_F(NoteReceiverTest, ListenersHearEachNoteInTheOrderTheyWereAdded)
{
    struct Ordered : KbdGuidDisplayComponentListener
    {
        Ordered(char nameToUse, std::vector<std::pair<char, int>>& logToUse) : name(nameToUse), log(logToUse) {}
        void noteStateChanged(int note) override { log.emplace_back(name, note); }
        char name;
        std::vector<std::pair<char, int>>& log;
    };
    std::vector<std::pair<char, int>> log;
    Ordered early('e', log);
    Ordered late('l', log);
    // Both are added after the fixture's own listener, and the log expects each note to reach 'e'
    // before 'l'.
    receiver->addListener(&early);
    receiver->addListener(&late);

    play({ { 0x90, 40, 100 }, { 0x80, 40, 0 } }, 2);
    EXPECT_EQ(log, (std::vector<std::pair<char, int>>{ { 'e', 40 }, { 'l', 40 }, { 'e', 40 }, { 'l', 40 } }));
    // Both are removed before the locals go out of scope, since the receiver lives on until
    // TearDown.
    receiver->removeListener(&early);
    receiver->removeListener(&late);
}
