/*
 * Tests the Receive Library menu command against a simulated instrument reached over in-process
 * virtual MIDI ports. The fixture installs one virtual backend for the whole process. Each test
 * gets a new instrument under fresh port names, and the device manager's preferred ports point at
 * it, with long protocol timeouts. Tests invoke the command and then compare library programs with
 * the instrument's and check the undo history. They also check that the received library is
 * painted before the command returns, and that a stalled transfer changes nothing once
 * ClickOkWhenOffered dismisses the failure report.
 */
#include "tests/menu/MenuTestSupport.h"

#include "data/CQVWResource.h"
#include "app/DataChangeBroadcaster.h"
#include "data/DataCenter.h"
#include "ui/dialogs/MidiCommunicationDialog.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/support/InstrumentRig.h"
#include "tests/support/CommunicationDialogOnScreen.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "tests/support/TestSupport.h"


#include <functional>
#include <memory>

namespace
{

using Bytes = svtn_test::SimulatedInstrument::Bytes;

// Clicks the progress dialog's button once it is offered (the failure report's OK).
class ClickOkWhenOffered : private juce::Timer
{
public:
    // Polls every 5 ms. Timer callbacks arrive only while the message thread dispatches, for
    // instance while the command runs the progress dialog.
    ClickOkWhenOffered() { startTimer(5); }
    ~ClickOkWhenOffered() override { stopTimer(); }
    bool clicked = false;

private:
    void timerCallback() override
    {
        // Looks for a visible, enabled child button named "Button" on the communication dialog.
        // The timer stops before the click, so later ticks cannot press it a second time.
        if (auto* dialog = svtn_test::findCommunicationDialog().dialog)
            for (auto* child : dialog->getChildren())
                if (auto* button = dynamic_cast<juce::Button*>(child))
                    if (button->getName() == "Button" && button->isVisible() && button->isEnabled())
                    {
                        clicked = true;
                        stopTimer();
                        button->triggerClick();
                        return;
                    }
    }
};

Bytes libraryProgramBytes(int number)
{
    // Copies a program's bytes out of the application library, so they can be compared with the
    // instrument's copy after the library has been replaced.
    const auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData(number);
    return Bytes(program.binary.begin(), program.binary.end());
}

// A simulated instrument on in-process ports, with the device manager connected to it and short
// protocol timeouts.
class ReceiveLibraryCommandTest : public menu_test::MenuTest
{
protected:
    void SetUp() override
    {
        menu_test::MenuTest::SetUp();

        // Static, so every test in the process shares one backend. On the first run, a device
        // manager that already exists closes its ports and recreates its MIDI client, so that
        // later ports come from this backend.
        static std::shared_ptr<platform::VirtualMidiBackend> backend;
        if (backend == nullptr)
        {
            backend = std::make_shared<platform::VirtualMidiBackend>();
            platform::MidiBackend::setCurrent(backend);
            if (auto* existing = midi::MidiDeviceManager::getInstanceWithoutCreating())
            {
                existing->closePorts();
                existing->getMidi().disposeClient();
                existing->getMidi().createClient("MidiDevice");
            }
        }
        CQVWResource::getInstance();

        // Long beside the instrument's answers, even on a busy machine.
        x52718_midi::MidiCommunicationTimeouts timeouts;
        // Every wait is 10 seconds. A test that wants a failure shortens a single wait itself, as
        // the failed-receive test does with programReceiveMs.
        timeouts.identityReplyMs = timeouts.programReceiveMs = timeouts.globalReceiveMs = 10000;
        timeouts.tuningReceiveMs = timeouts.writeAckMs = timeouts.currentDataAckMs = 10000;
        timeouts.threadStopMs = 10000;
        x52718_midi::MidiCommunicationTimeouts::set(timeouts);

        // The counter grows across tests, so each instrument's port names are new and the
        // preferred names below match only this test's instrument.
        static int instrumentNumber = 0;
        ++instrumentNumber;
        const auto sourceName = "Menu sorvatone " + juce::String(instrumentNumber) + " - MIDI Out";
        const auto destinationName = "Menu sorvatone " + juce::String(instrumentNumber) + " - MIDI In";
        instrument = std::make_unique<svtn_test::SimulatedInstrument>();
        instrument->connectTo(backend, sourceName, destinationName);
        silenceEndsWaits = std::make_unique<proto_test::SilenceEndsWaits>(std::vector { instrument.get() }, backend);

        auto* devices = midi::MidiDeviceManager::getInstance();
        // Ports from an earlier test close before the preferred names change. openPorts must then
        // succeed, or the test stops here.
        devices->closePorts();
        devices->getMidi().setSysExCompletionWait(50);
        devices->setFamilyCode(svtn_test::SimulatedInstrument::defaultFamilyCode);
        devices->setMemberCode(-1);
        devices->setAutoScan(false);
        devices->setPreferredInputName(sourceName);
        devices->setPreferredOutputName(destinationName);
        ASSERT_TRUE(devices->openPorts());
    }

    void TearDown() override
    {
        // Ports close before the instrument is destroyed. The timeouts are set back to a
        // default-constructed set before the base fixture tears down.
        midi::MidiDeviceManager::getInstance()->closePorts();
        silenceEndsWaits.reset();
        instrument.reset();
        x52718_midi::MidiCommunicationTimeouts::set({});
        menu_test::MenuTest::TearDown();
    }

    std::unique_ptr<svtn_test::SimulatedInstrument> instrument;
    std::unique_ptr<proto_test::SilenceEndsWaits> silenceEndsWaits;
};
} // namespace

TEST_F(ReceiveLibraryCommandTest, AReceivedLibraryIsOneUndoableStep)
{
    const auto before = libraryProgramBytes(7);
    // Program 7 must start out different from the instrument's, or the comparison after the
    // receive would prove nothing.
    ASSERT_NE(before, instrument->getProgram(7));

    EXPECT_TRUE(invoke(CommandIds::midiReceiveLibrary));

    EXPECT_EQ(libraryProgramBytes(7), instrument->getProgram(7));
    // A second, distant program number checks that more than the first few programs came across.
    EXPECT_EQ(libraryProgramBytes(199), instrument->getProgram(199));
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    // The whole library arrives as one undo step named Receive Library, and a single undo restores
    // the earlier program 7.
    EXPECT_EQ(undoManager->getUndoDescription(), "Receive Library");
    EXPECT_FALSE(x52718_midi::MidiCommunicationManager::getInstance()->busy);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());

    EXPECT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(libraryProgramBytes(7), before);
}

// A view that repaints when the library changes, and counts its paints since the last change.
class LibraryView : public juce::Component, private data::DataChangeObserver
{
public:
    LibraryView() { data::DataChangeBroadcaster::getInstance()->addListener(this); }
    ~LibraryView() override { data::DataChangeBroadcaster::getInstance()->removeListener(this); }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::black);
        ++paintsSinceChange;
    }
    bool changed = false;
    int paintsSinceChange = 0;

private:
    // Clears the paint count and asks for a repaint. The test reads the count straight after the
    // command to see whether that repaint has already happened.
    void dataChanged() override
    {
        changed = true;
        paintsSinceChange = 0;
        repaint();
    }
};

TEST_F(ReceiveLibraryCommandTest, TheReceivedLibraryIsOnTheScreenWhenTheCommandReturns)
{
    juce::DocumentWindow window("Library", juce::Colours::white, 0);
    auto* view = new LibraryView();
    view->setSize(400, 300);
    window.setContentOwned(view, true);
    window.setVisible(true);
    // Delivers the window's pending messages before the command, so the command starts from an
    // idle message loop.
    svtn_test::deliverPendingMessages();

    EXPECT_TRUE(invoke(CommandIds::midiReceiveLibrary));
    // Painted within the command, not left for the framework's next frame.
    EXPECT_TRUE(view->changed);
    EXPECT_EQ(view->paintsSinceChange, 1);

    // And only once.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    // After 100 ms of dispatching there is still only one paint, so no second repaint was left
    // pending by the command.
    EXPECT_EQ(view->paintsSinceChange, 1);
}

TEST_F(ReceiveLibraryCommandTest, AFailedReceiveLeavesTheLibraryAndHistoryAlone)
{
    const auto before = libraryProgramBytes(7);
    // The instrument never answers the request for program 150, so the receive cannot finish. The
    // 200 ms wait set below makes it give up quickly.
    svtn_test::SimulatedInstrument::Fault silentProgram;
    silentProgram.request = svtn_test::SimulatedInstrument::Request::programDump;
    silentProgram.number = 150;
    silentProgram.action = svtn_test::SimulatedInstrument::Action::silence;
    instrument->addFault(silentProgram);
    // The silent program's waits run out quickly.
    auto timeouts = x52718_midi::MidiCommunicationTimeouts::get();
    timeouts.programReceiveMs = 200;
    x52718_midi::MidiCommunicationTimeouts::set(timeouts);

    // Created before invoke because the failure report's OK has to be pressed while the command is
    // still running. The test checks afterwards that it was pressed.
    ClickOkWhenOffered script;
    EXPECT_TRUE(invoke(CommandIds::midiReceiveLibrary)) << "a failed exchange still counts as performed";

    EXPECT_TRUE(script.clicked);
    EXPECT_EQ(libraryProgramBytes(7), before);
    // A failed receive applies nothing: the library keeps program 7 as it was, and the history
    // holds nothing to undo.
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
    EXPECT_FALSE(x52718_midi::MidiCommunicationManager::getInstance()->busy);
}
