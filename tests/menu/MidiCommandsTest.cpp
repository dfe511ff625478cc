/*
 * Drives the MIDI menu commands end to end against a simulated instrument. Each test fills the
 * shared library with distinct byte patterns, invokes a command, and compares what the instrument
 * holds or received with the library. Dialogs are answered through the fixture's replaced dialog
 * seam, and failures in the progress dialog through a FailureReport. Poll timers watch from the
 * message thread while a command runs. Faults injected into the instrument break an exchange at a
 * chosen request, so a test can check the error texts shown and which messages were still sent.
 */
#include "tests/menu/OptionsTestSupport.h"

#include "data/CQVWResource.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/TuningState.h"
#include "data/DataCenter.h"
#include "ui/dialogs/DialogWithNoCloseButton.h"
#include "ui/dialogs/MidiCommunicationDialog.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/InstrumentRig.h"
#include "tests/support/CommunicationDialogOnScreen.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/WriteWarningComponent.h"

#include <atomic>

using namespace proto_test;
using namespace options_test;

namespace
{
// Every helper and test reads and writes this one shared library, so SetUp re-initializes it.
x52718_data::LibraryData& library()
{
    return x52718_data::DataCenter::getInstance()->libraryData;
}

template <typename Record>
void setBinary(Record& record, const Bytes& bytes)
{
    record.setBinary(juce::MemoryBlock(bytes.data(), bytes.size()));
}

// Copies the record's binary out as Bytes so it compares directly with pattern() and the
// instrument's getters.
template <typename Record>
Bytes binaryOf(const Record& record)
{
    return Bytes(record.binary.begin(), record.binary.end());
}

// A library unlike the simulated instrument's memory in every record.
void fillLibrary(int seed)
{
    auto& target = library();
    // Program n gets seed + n, scale n gets seed + 300 + n, and octave n gets seed + 400 + n. With
    // seed 1000, program 150 is pattern(448, 1150) and scale 0 is pattern(384, 1300, true), which
    // is what the write test reads back.
    for (int n = 0; n < 200; ++n)
        setBinary(target.programData[(size_t) n], pattern(448, seed + n));
    // Favourite 199 comes first, so after a library write it appears as byte 0xC7 in the global
    // data.
    target.favoriteData.programNumbers = { 199, 0, 5, 7, 8, 9, 10, 11 };
    for (int n = 0; n < 6; ++n)
    {
        setBinary(target.tuneScaleData[(size_t) n], pattern(384, seed + 300 + n, true));
        setBinary(target.tuneOctData[(size_t) n], pattern(36, seed + 400 + n, true));
    }
}

// What the progress dialog showed when it offered OK after a failure; OK is then pressed. A
// dialog that never offers OK ends after ten seconds with a failure.
struct FailureReport
{
    bool shown = false;
    juce::String status;
    juce::String detail;

private:
    // Scans the dialog's direct children: the last Label's text becomes status, a visible
    // TextEditor's text becomes detail, and the child named "Button" is taken as OK. It returns
    // false while OK is missing, hidden or disabled, leaving shown unset. Only when OK can be
    // clicked is the report marked shown and OK pressed.
    bool readAndPressOk(midi::MidiCommunicationDialog& dialog)
    {
        juce::Button* ok = nullptr;
        for (auto* child : dialog.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*>(child))
                status = label->getText();
            if (auto* editor = dynamic_cast<juce::TextEditor*>(child); editor != nullptr && editor->isVisible())
                detail = editor->getText();
            if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && child->getName() == "Button")
                ok = button;
        }
        if (ok == nullptr || ! ok->isVisible() || ! ok->isEnabled())
            return false;
        shown = true;
        ok->triggerClick();
        return true;
    }

    // A member that captures this, so it lives exactly as long as the report; the tests therefore
    // declare a report before invoking the command whose failure it should read.
    svtn_test::CommunicationDialogScript script {
        [this](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) { return readAndPressOk(dialog); },
        "the progress dialog offered no OK"
    };
};

// Calls the check on the message thread every few milliseconds until it returns true.
class Poll : private juce::Timer
{
public:
    // Starts a 2 ms timer at once. As a juce::Timer, the check runs only while the message loop
    // runs, for example inside invoke.
    explicit Poll(std::function<bool()> checkToRun) : check(std::move(checkToRun)) { startTimer(2); }
    ~Poll() override { stopTimer(); }

private:
    // A check that keeps returning false polls until the Poll is destroyed.
    void timerCallback() override
    {
        if (check())
            stopTimer();
    }
    std::function<bool()> check;
};

// Content that is some other dialog fails the test and returns false. The toggle is set with a
// synchronous notification so its listeners have run before OK or Cancel is clicked.
bool answerWriteWarning(juce::Component& content, bool tickDontAsk, bool pressOk)
{
    auto* warning = dynamic_cast<WriteWarningComponent*>(&content);
    if (warning == nullptr)
    {
        ADD_FAILURE() << "not the write warning";
        return false;
    }
    warning->getDontConfirmToggle().setToggleState(tickDontAsk, juce::sendNotificationSync);
    (pressOk ? warning->getOkButton() : warning->getCancelButton()).triggerClick();
    return true;
}

class MidiCommandsTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // State is reset after the base fixture starts, and only then are the library cleared and
        // the warning turned off. Tests that want the question must re-enable or remove the
        // preference.
        resetApplicationState();
        library().initialize();
        currentTuningSlot = 6;
        preferences()->setBool(x52718_preferences::WarnBeforeWritingKey, false);
    }

    void TearDown() override
    {
        // Transmitters are stopped before the state is reset, so nothing is still sending while it
        // is cleared.
        x52718_midi::MidiCommunicationManager::getInstance()->stopTransmitters();
        resetApplicationState();
        InstrumentTest::TearDown();
    }

    static x52718_preferences::PreferencesData* preferences()
    {
        return x52718_preferences::PreferencesData::getInstance();
    }

    // The replacement is declared after the seam, so it is built after it and destroyed before it.
    // Every dialog shown during a test goes through this seam, whose step the tests script and
    // whose titles and results they read.
    RealDialogSeam seam;
    ui::DialogSeam::ScopedReplacement replacement { seam };
};
} // namespace

TEST_F(MidiCommandsTest, WriteLibraryAsksOnceWhenToldNotToAskAgainAndWritesExactlyTheLibrary)
{
    // With the key removed the warning is asked. The later getBool, with a default of true, reads
    // false only if OK stored the ticked box.
    removePreferences({ x52718_preferences::WarnBeforeWritingKey });
    fillLibrary(1000);
    const auto globalBefore = instrument->getGlobalData();
    seam.step = [](juce::Component& content, juce::DialogWindow&) { return answerWriteWarning(content, true, true); };

    EXPECT_TRUE(invoke(CommandIds::midiWriteLibrary));

    ASSERT_EQ(seam.titles.size(), 1);
    EXPECT_EQ(seam.titles[0], CQVWResource::getString("WriteWarningDialogTitle"));
    EXPECT_EQ(seam.results, std::vector<int> { 1 });
    EXPECT_FALSE(preferences()->getBool(x52718_preferences::WarnBeforeWritingKey, true));
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(instrument->getProgram(n), pattern(448, 1000 + n)) << "program " << n;
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ(instrument->getScale(n), pattern(384, 1300 + n, true)) << "scale " << n;
        EXPECT_EQ(instrument->getOctave(n), pattern(36, 1400 + n, true)) << "octave " << n;
    }
    // Only bytes 64 to 71 of the global data may change: the favourite numbers, with 199 written
    // as 0xC7. Everything else must match what the instrument held before.
    auto expectedGlobal = globalBefore;
    const uint8_t favourites[] = { 0xC7, 0, 5, 7, 8, 9, 10, 11 };
    std::copy(std::begin(favourites), std::end(favourites), expectedGlobal.begin() + 64);
    EXPECT_EQ(instrument->getGlobalData(), expectedGlobal);
    // A write only sends the library, so it leaves no undo entry.
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo()) << "a write changes no library";
    EXPECT_FALSE(x52718_midi::MidiCommunicationManager::getInstance()->busy);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());

    // The next write goes ahead without a question.
    fillLibrary(2000);
    // A fresh seed proves the second write happened, while the title count staying at one shows
    // the stored preference skipped the question.
    EXPECT_TRUE(invoke(CommandIds::midiWriteLibrary));
    EXPECT_EQ(seam.titles.size(), 1);
    EXPECT_EQ(instrument->getProgram(150), pattern(448, 2150));
}

TEST_F(MidiCommandsTest, ADeclinedWriteSendsNothing)
{
    // The warning is on and program 3 is selected, so each case's command is enabled and asks
    // first.
    preferences()->setBool(x52718_preferences::WarnBeforeWritingKey, true);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3 });
    struct Case
    {
        const char* name;
        CommandIds::Id command;
        bool escape;
    };
    const Case cases[] = {
        { "write library, cancel", CommandIds::midiWriteLibrary, false },
        { "write program, cancel", CommandIds::midiWriteProgram, false },
        { "write program, escape", CommandIds::midiWriteProgram, true },
        { "write tuning, cancel", CommandIds::midiWriteTuning, false },
        { "send tuning, escape", CommandIds::midiTransCurrentTuning, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Results are cleared per case, so each case expects exactly one result, 0, from its
        // cancel or escape.
        seam.results.clear();
        bool progressShown = false;
        // Escape closes the window without touching the toggle, while cancel ticks don't-ask. The
        // preference check below then shows that the tick is stored only on OK.
        seam.step = [&](juce::Component& content, juce::DialogWindow& window) {
            if (c.escape)
            {
                pressEscape(window);
                return true;
            }
            return answerWriteWarning(content, true, false);
        };
        // Returns false so it keeps polling for the whole case, noting whether a communication
        // dialog ever appeared. It is destroyed at the end of each iteration.
        Poll watch([&] {
            progressShown |= svtn_test::findCommunicationDialog().dialog != nullptr;
            return false;
        });

        EXPECT_TRUE(invoke(c.command));
        EXPECT_EQ(seam.results, std::vector<int> { 0 });
        // Pending work is settled before the received count is read, so a message sent late would
        // still be counted.
        ASSERT_TRUE(settle());
        EXPECT_EQ(instrument->getReceivedCount(), 0u);
        EXPECT_FALSE(progressShown);
        EXPECT_TRUE(preferences()->getBool(x52718_preferences::WarnBeforeWritingKey, false))
            << "only OK stores the check box";
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F(MidiCommandsTest, AWriteLibraryBrokenMidwayShowsItsCodesTextsAndWritesNoFurther)
{
    fillLibrary(3000);
    struct Case
    {
        const char* name;
        Fault fault;
        int code;
        size_t programWrites;
        size_t scaleWrites;
    };
    // The expected counts include the failing request itself. A refusal at program 100 means
    // programs 0 to 100, or 101 writes. A refusal at scale 3 means all 200 programs and scales 0
    // to 3, or 4 scale writes.
    const Case cases[] = {
        { "program 0 refused", { Request::programWrite, 0, 1, Action::nak, 0 },
          MidiCommunicationError::ReceiveNakOnWrite, 1, 0 },
        { "program 100 refused", { Request::programWrite, 100, 1, Action::nak, 0 },
          MidiCommunicationError::ReceiveNakOnWrite, 101, 0 },
        { "program 100 unanswered", { Request::programWrite, 100, 1, Action::silence, 0 },
          MidiCommunicationError::Timeout, 101, 0 },
        { "global data cut short", { Request::globalDump, -1, 1, Action::truncate, 60 },
          MidiCommunicationError::MessageBroken, 200, 0 },
        { "scale 3 refused", { Request::scaleWrite, 3, 1, Action::nak, 0 },
          MidiCommunicationError::ReceiveNakOnWrite, 200, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The log and faults are cleared per case, so the counts and the injected fault belong to
        // this case alone.
        instrument->clearLog();
        instrument->clearFaults();
        instrument->addFault(c.fault);
        // An unanswered write ends when its wait runs out; every other answer does come.
        auto timeouts = patientTimeouts();
        if (c.fault.action == Action::silence)
            timeouts.writeAckMs = 1500;
        x52718_midi::MidiCommunicationTimeouts::set(timeouts);
        // Captured before the write so the checks below can see what a broken write left alone.
        const auto program150 = instrument->getProgram(150);
        const auto octave0 = instrument->getOctave(0);

        FailureReport report;
        EXPECT_TRUE(invoke(CommandIds::midiWriteLibrary));

        EXPECT_TRUE(report.shown);
        EXPECT_EQ(report.status, x52718_midi::getErrorText(c.code));
        EXPECT_EQ(report.detail, x52718_midi::getErrorDetailText(c.code));
        // Guards against both texts being empty, which would let the two equality checks above
        // pass with nothing shown.
        EXPECT_FALSE(x52718_midi::getErrorText(c.code).isEmpty());
        EXPECT_EQ(received(Request::programWrite).size(), c.programWrites);
        // The global data is read only once every program is written.
        EXPECT_EQ(received(Request::globalDump).size(), c.programWrites == 200 ? 1u : 0u);
        EXPECT_EQ(received(Request::scaleWrite).size(), c.scaleWrites);
        EXPECT_TRUE(received(Request::octaveWrite).empty());
        // Program 150 is the 151st write, so with 150 writes or fewer it was never sent and must
        // be unchanged. Octave 0 holds in every case because no octave write is sent.
        if (c.programWrites <= 150)
        {
            EXPECT_EQ(instrument->getProgram(150), program150);
        }
        EXPECT_EQ(instrument->getOctave(0), octave0);
        EXPECT_FALSE(x52718_midi::MidiCommunicationManager::getInstance()->busy);
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F(MidiCommandsTest, SelectedProgramsThreeAnd150MoveAloneBothWays)
{
    fillLibrary(4000);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 150, 3 });
    const auto instrumentBefore = [&] {
        std::vector<Bytes> programs;
        for (int n = 0; n < 200; ++n)
            programs.push_back(instrument->getProgram(n));
        return programs;
    }();

    // Only programs 3 and 150 take the library's patterns, 4003 and 4150. Every other program must
    // equal its earlier bytes, with two program writes in all.
    EXPECT_TRUE(invoke(CommandIds::midiWriteProgram));
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(instrument->getProgram(n), n == 3 || n == 150 ? pattern(448, 4000 + n) : instrumentBefore[(size_t) n])
            << "program " << n;
    EXPECT_EQ(received(Request::programWrite).size(), 2u);

    // Receive: the instrument's programs 3 and 150 differ from the library's; nothing else moves.
    instrument->setProgram(3, pattern(448, 77));
    instrument->setProgram(150, pattern(448, 78));
    // This comment must survive both the receive and the undo, because only the binary is
    // received.
    library().programData[3].information.comment = "kept until received";
    EXPECT_TRUE(invoke(CommandIds::midiReceiveProgram));
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(binaryOf(library().programData[(size_t) n]),
                  n == 3 ? pattern(448, 77) : n == 150 ? pattern(448, 78) : pattern(448, 4000 + n))
            << "program " << n;
    EXPECT_EQ(received(Request::programDump).size(), 2u);
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    EXPECT_EQ(undoManager->getUndoDescription(), "Receive Selected Programs");

    // One undo brings both back.
    EXPECT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(binaryOf(library().programData[3]), pattern(448, 4003));
    EXPECT_EQ(binaryOf(library().programData[150]), pattern(448, 4150));
    EXPECT_EQ(library().programData[3].information.comment, "kept until received");
    EXPECT_FALSE(undoManager->canUndo());
}

TEST_F(MidiCommandsTest, AFailedReceiveOfSelectedProgramsChangesNothing)
{
    fillLibrary(5000);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3, 150 });
    // Program 3 is not faulted, yet it must keep its library bytes: a broken receive applies none
    // of the selected programs and records no undo.
    instrument->addFault({ Request::programDump, 150, -1, Action::truncate, 100 });

    FailureReport report;
    EXPECT_TRUE(invoke(CommandIds::midiReceiveProgram));

    EXPECT_TRUE(report.shown);
    EXPECT_EQ(binaryOf(library().programData[3]), pattern(448, 5003));
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
}

TEST_F(MidiCommandsTest, TheCurrentTuningSlotMovesBothWays)
{
    struct Case
    {
        juce::uint8 slot;
        bool scale;
        int index;
        const char* transaction;
    };
    // Slot 2 reaches octave 2 and slot 8 reaches scale 2. Each case also names the undo
    // description its receive must leave.
    for (const auto& c : { Case { 2, false, 2, "Receive Tune Oct" }, Case { 8, true, 2, "Receive Tune Scale" } })
    {
        SCOPED_TRACE((int) c.slot);
        // Each case resets and refills, so the second case starts with an empty undo history.
        resetApplicationState();
        fillLibrary(6000);
        currentTuningSlot = c.slot;
        auto libraryBytes = [&] {
            return c.scale ? binaryOf(library().tuneScaleData[(size_t) c.index])
                           : binaryOf(library().tuneOctData[(size_t) c.index]);
        };
        auto instrumentBytes = [&] { return c.scale ? instrument->getScale(c.index) : instrument->getOctave(c.index); };
        // The instrument should equal these bytes after the write, and the library should return
        // to them after the undo.
        const auto before = libraryBytes();

        // Write: the slot alone.
        EXPECT_TRUE(invoke(CommandIds::midiWriteTuning));
        EXPECT_EQ(instrumentBytes(), before);
        EXPECT_EQ(received(c.scale ? Request::scaleWrite : Request::octaveWrite).size(), 1u);
        EXPECT_TRUE(received(c.scale ? Request::octaveWrite : Request::scaleWrite).empty());

        // Receive: the binary arrives, the texts stay, and one undo restores the slot.
        if (c.scale)
        {
            instrument->setScale(c.index, pattern(384, 91, true));
            library().tuneScaleData[(size_t) c.index].information.comment = "texts stay";
        }
        else
        {
            instrument->setOctave(c.index, pattern(36, 92, true));
            library().tuneOctData[(size_t) c.index].information.comment = "texts stay";
        }
        EXPECT_TRUE(invoke(CommandIds::midiReceiveTuning));
        EXPECT_EQ(libraryBytes(), instrumentBytes());
        EXPECT_NE(libraryBytes(), before);
        const auto& comment = c.scale ? library().tuneScaleData[(size_t) c.index].information.comment
                                      : library().tuneOctData[(size_t) c.index].information.comment;
        EXPECT_EQ(comment, "texts stay");
        EXPECT_EQ(application::ApplicationUndoManager::getInstance()->getUndoDescription(), c.transaction);
        EXPECT_TRUE(invoke(CommandIds::editUndo));
        EXPECT_EQ(libraryBytes(), before);
        // Clears the instrument's log so the next case's counts of one and zero start afresh.
        instrument->clearLog();
    }
}

TEST_F(MidiCommandsTest, SendCurrentTuningHandsTheStoredSlotToTheEditBuffer)
{
    fillLibrary(7000);
    const auto storedOctave = instrument->getOctave(2);
    const auto storedScale = instrument->getScale(3);
    // Seed 7000 makes octave 2 pattern(36, 7402) and scale 3 pattern(384, 7303). Slot 2 sends
    // octave 2 and slot 9 sends scale 3 to the edit buffers.
    currentTuningSlot = 2;
    EXPECT_TRUE(invoke(CommandIds::midiTransCurrentTuning));
    // The comparison is rerun under the message loop until the edit buffer matches, with 5000 as
    // the limit.
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return instrument->getEditOctave() == pattern(36, 7402, true); }, 5000));

    currentTuningSlot = 9;
    EXPECT_TRUE(invoke(CommandIds::midiTransCurrentTuning));
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return instrument->getEditScale() == pattern(384, 7303, true); }, 5000));
    EXPECT_TRUE(received(Request::octaveWrite).size() == 1u && received(Request::scaleWrite).size() == 1u);
    EXPECT_EQ(instrument->getOctave(2), storedOctave) << "only the edit buffers change";
    EXPECT_EQ(instrument->getScale(3), storedScale);
    // Sending a tuning leaves no undo entry.
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
}

TEST_F(MidiCommandsTest, EnablingFollowsSelectionModalStateAndExchangesButNotTheDeviceSearch)
{
    // Returns the states of the seven MIDI commands in this order; the third and fourth are the
    // program commands, which need a selection.
    auto enabled = [] {
        std::vector<bool> states;
        for (const auto id : { CommandIds::midiReceiveLibrary, CommandIds::midiWriteLibrary, CommandIds::midiReceiveProgram,
                               CommandIds::midiWriteProgram, CommandIds::midiReceiveTuning, CommandIds::midiWriteTuning,
                               CommandIds::midiTransCurrentTuning })
            states.push_back(isEnabled(id));
        return states;
    };
    const std::vector<bool> all(7, true);
    EXPECT_EQ(enabled(), all);

    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({});
    EXPECT_EQ(enabled(), (std::vector<bool> { true, true, false, false, true, true, true }));
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 4, 9 });
    EXPECT_EQ(enabled(), all);

    // A running device search leaves every command enabled.
    midi::deviceSearchRunning = true;
    EXPECT_EQ(enabled(), all);
    midi::deviceSearchRunning = false;

    // While an exchange runs every command is disabled, and one that still arrives does nothing.
    std::atomic<bool> held { false }, released { false };
    // Holds the first program-dump request mid-exchange until the poll releases it. Once it is
    // released, later dumps, such as the second selected program's, pass through.
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) != Request::programDump || released)
            return;
        held = true;
        holdUntil([&] { return released.load(); });
    });
    std::vector<bool> duringExchange;
    bool performedDuring = false;
    // Once the exchange is held, records the enabled states and performs Write Library directly on
    // the command target, which bypasses the enabled check. It then releases the hold.
    Poll poll([&] {
        if (! held)
            return false;
        duringExchange = enabled();
        performedDuring = x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget().perform(
            juce::ApplicationCommandTarget::InvocationInfo(CommandIds::midiWriteLibrary));
        released = true;
        return true;
    });
    EXPECT_TRUE(invoke(CommandIds::midiReceiveProgram));
    EXPECT_EQ(duringExchange, std::vector<bool>(7, false));
    // perform reports the command as handled, yet no program write reaches the instrument.
    EXPECT_TRUE(performedDuring);
    EXPECT_TRUE(received(Request::programWrite).empty());
    EXPECT_EQ(enabled(), all);
}
