#include "midi/MidiDeviceManager.h"
#include "tests/support/InstrumentRig.h"
#include "tests/midi/MidiTestSupport.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace svtn_test;
using Event = RecordingMidiListener::Event;
using Request = SimulatedInstrument::Request;

namespace
{
struct ManagerListener : midi::MidiDeviceManagerListener
{
    void deviceScanFinished() override { ++finished; }
    int finished = 0;
};

class DeviceManager : public testing::Test
{
protected:
    DeviceManager()
    {
        backend->addSource("Keyboard - Out");
        backend->addDestination("Keyboard - In");
        backend->addDestination("Expander - In");
        ports = instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
        manager.reset(midi::MidiDeviceManager::getInstance());
        manager->setFamilyCode(2654);
        manager->getScanner().setTimings(1000, 0); // long beside an answer, even on a busy machine
        manager->addListener(&listener);
    }

    ~DeviceManager() override
    {
        manager.reset();
        midi::deviceSearchRunning = false;
    }

    void waitForSearch(int count = 1)
    {
        ASSERT_TRUE(runMessageLoopUntil([&] { return listener.finished >= count; }, 15000));
    }

    // An identity exchange through the manager's port layer: the instrument on the other end
    // of the opened pair hears the request and its reply comes back.
    void expectInstrumentAnswersThroughOpenedPorts()
    {
        RecordingMidiListener heard;
        manager->getMidi().addListener(&heard);
        instrument.clearLog();
        manager->getMidi().send(identityRequest.data(), (int) identityRequest.size());
        EXPECT_TRUE(heard.waitFor(Event::sysEx, 1));
        EXPECT_EQ(instrument.getReceivedMessages(), (std::vector<Bytes> { identityRequest }));
        manager->getMidi().removeListener(&heard);
    }

    ScopedVirtualBackend backend;
    SimulatedInstrument instrument;
    SimulatedInstrument::Ports ports;
    proto_test::SilenceEndsWaits silenceEndsWaits { { &instrument }, backend.get() };
    ManagerListener listener;
    std::unique_ptr<midi::MidiDeviceManager> manager;
};
} // namespace

// The search and the port layer number the ports alike: the pair the search found is the pair
// the port layer opens, and the instrument answers through it.
TEST_F(DeviceManager, AutoScanSearchesFirstThenOpensTheFoundPair)
{
    EXPECT_FALSE(manager->openPorts());
    EXPECT_TRUE(midi::deviceSearchRunning);
    EXPECT_FALSE(manager->isScanDone());

    waitForSearch();
    EXPECT_FALSE(midi::deviceSearchRunning);
    EXPECT_TRUE(manager->isScanDone());

    ASSERT_TRUE(manager->openPorts());
    EXPECT_TRUE(manager->isConnected());
    EXPECT_EQ(manager->getMidi().getInputIndex(), ports.sourceIndex);
    EXPECT_EQ(manager->getMidi().getOutputIndex(), ports.destinationIndex);
    EXPECT_EQ(manager->getMidi().getOutputIndex(), manager->getScanner().getFoundOutputIndex());
    expectInstrumentAnswersThroughOpenedPorts();
}

// The instrument is switched on after a search that found nothing (its ports appear, further down
// the list): the next exchange's opening looks again, and the opening at that search's end takes
// the pair it found. The opening at a search's end never searches itself (it would start the next
// search after each), nor does an exchange that follows a search that has only just looked.
TEST_F(DeviceManager, AfterASearchThatFoundNothingTheNextExchangeSearchesAgain)
{
    backend->removeSource(ports.sourceIndex);
    backend->removeDestination(ports.destinationIndex);
    instrument.setSilent(true); // so the search's wait ends once nothing can come
    EXPECT_FALSE(manager->openPorts());
    waitForSearch();
    ASSERT_FALSE(manager->getScanner().isFound());

    EXPECT_FALSE(manager->openChosenPorts());
    manager->setLastSearchIsCurrent(true);
    EXPECT_FALSE(manager->openPorts());
    manager->setLastSearchIsCurrent(false);
    EXPECT_FALSE(midi::deviceSearchRunning);
    EXPECT_FALSE(manager->getScanner().isScanning());
    EXPECT_EQ(backend->getOpenSourceCount(), 0);

    instrument.setSilent(false);
    const auto on = instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    EXPECT_FALSE(manager->openPorts());
    EXPECT_TRUE(midi::deviceSearchRunning);
    waitForSearch(2);
    EXPECT_EQ(instrument.countReceived(Request::deviceSearch), 1);

    ASSERT_TRUE(manager->openChosenPorts());
    EXPECT_EQ(manager->getMidi().getInputIndex(), on.sourceIndex);
    EXPECT_EQ(manager->getMidi().getOutputIndex(), on.destinationIndex);
    expectInstrumentAnswersThroughOpenedPorts();
}

TEST_F(DeviceManager, ASearchWhileConnectedLeavesTheConnectionAlone)
{
    manager->openPorts();
    waitForSearch();
    ASSERT_TRUE(manager->openPorts());

    manager->startDeviceScan();
    waitForSearch(2);
    EXPECT_TRUE(manager->isConnected());
    EXPECT_EQ(manager->getMidi().getInputIndex(), ports.sourceIndex);
    expectInstrumentAnswersThroughOpenedPorts();
}

// The instrument's ports go and come back further down the list, as a replugged cable's can, with
// other ports in their old places: the pair stays chosen, and the next exchange opens it again by
// its names, without a new search and without the found positions, which name other ports now.
TEST_F(DeviceManager, APairWhosePortsWentIsOpenedAnewByNameAtTheNextExchange)
{
    manager->openPorts();
    waitForSearch();
    ASSERT_TRUE(manager->openPorts());

    backend->removeSource(ports.sourceIndex);
    backend->removeDestination(ports.destinationIndex);
    EXPECT_FALSE(manager->openPorts());
    EXPECT_TRUE(manager->isConnected());

    backend->addSource("Late - Out");
    backend->addDestination("Late - In");
    const auto back = instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    ASSERT_TRUE(manager->openPorts());
    EXPECT_EQ(manager->getMidi().getInputIndex(), back.sourceIndex);
    EXPECT_EQ(manager->getMidi().getOutputIndex(), back.destinationIndex);
    EXPECT_EQ(backend->getOpenSourceCount(), 1);
    EXPECT_EQ(instrument.countReceived(Request::deviceSearch), 1);
    expectInstrumentAnswersThroughOpenedPorts();
}

TEST_F(DeviceManager, ManualModeOpensPortsByDisplayName)
{
    struct Case
    {
        const char* input;
        const char* output;
        bool opens;
    };
    const Case cases[] = {
        { "sorvatone - Out", "sorvatone - In", true },
        { "sorvatone - out", "sorvatone - In", false }, // names compare exactly
        { "sorvatone - Out", "Nowhere - In", false },   // the input opened is closed again
        { "", "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.input << " / " << c.output);
        manager.reset();
        manager.reset(midi::MidiDeviceManager::getInstance());
        manager->setAutoScan(false);
        manager->setPreferredInputName(c.input);
        manager->setPreferredOutputName(c.output);

        EXPECT_EQ(manager->openPorts(), c.opens);
        EXPECT_EQ(manager->isConnected(), c.opens);
        EXPECT_FALSE(midi::deviceSearchRunning);
        EXPECT_EQ(backend->getOpenSourceCount(), c.opens ? 1 : 0);
        EXPECT_EQ(backend->getOpenDestinationCount(), c.opens ? 1 : 0);
        if (c.opens)
            expectInstrumentAnswersThroughOpenedPorts();
    }
}

TEST_F(DeviceManager, OnceOpenNothingIsReopenedWhateverChanged)
{
    manager->setAutoScan(false);
    manager->setPreferredInputName("sorvatone - Out");
    manager->setPreferredOutputName("sorvatone - In");
    ASSERT_TRUE(manager->openPorts());

    manager->setPreferredInputName("Keyboard - Out");
    manager->setPreferredOutputName("Keyboard - In");
    manager->setAutoScan(true);
    EXPECT_TRUE(manager->openPorts());
    EXPECT_FALSE(midi::deviceSearchRunning);
    EXPECT_EQ(backend->getOpenSourceCount(), 1);
    EXPECT_EQ(manager->getMidi().getInputIndex(), ports.sourceIndex);
    expectInstrumentAnswersThroughOpenedPorts();
}

TEST_F(DeviceManager, ClosingEmptiesTheListenersAndClosesBothPorts)
{
    manager->closePorts(); // not connected: nothing happens

    manager->setAutoScan(false);
    manager->setPreferredInputName("sorvatone - Out");
    manager->setPreferredOutputName("sorvatone - In");
    ASSERT_TRUE(manager->openPorts());
    RecordingMidiListener stale;
    manager->getMidi().addListener(&stale);

    manager->closePorts();
    EXPECT_FALSE(manager->isConnected());
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);
    EXPECT_EQ(manager->getMidi().getInputIndex(), -1);

    // Reopened, the old listener is no longer on the list.
    ASSERT_TRUE(manager->openPorts());
    expectInstrumentAnswersThroughOpenedPorts();
    EXPECT_EQ(stale.countOf(Event::sysEx), 0u);
}

TEST_F(DeviceManager, TheNextSearchRequiresTheLearnedMemberCode)
{
    instrument.setMemberCode(0);
    manager->setMemberCode(8);
    manager->openPorts();
    waitForSearch();
    EXPECT_FALSE(manager->getScanner().isFound());

    manager->setMemberCode(0);
    manager->startDeviceScan();
    waitForSearch(2);
    EXPECT_TRUE(manager->getScanner().isFound());
}
