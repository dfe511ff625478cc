#include "midi/MidiDeviceScanner.h"
#include "tests/support/InstrumentRig.h"
#include "tests/midi/MidiTestSupport.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace svtn_test;
using Request = SimulatedInstrument::Request;

namespace
{
constexpr int family = 2654;
// Long beside a reply's usual few milliseconds, so that a busy machine still answers in time;
// each search that finds nothing costs this much, unless the instruments' silence ends it.
constexpr int replyWaitMs = 1000;

struct FinishCounter : midi::MidiDeviceScannerListener
{
    void deviceScanFinished() override { ++finished; }
    int finished = 0;
};

class DeviceSearch : public testing::Test
{
protected:
    DeviceSearch()
    {
        scanner.setTimings(replyWaitMs, 0);
        scanner.addListener(&counter);
    }

    // Runs one search and waits for its end on the message loop.
    void search(int memberCode = -1)
    {
        const int before = counter.finished;
        scanner.startScan(family, memberCode);
        ASSERT_TRUE(runMessageLoopUntil([&] { return counter.finished > before; }, replyWaitMs + 10000));
    }

    ScopedVirtualBackend backend;
    FinishCounter counter;
    midi::MidiDeviceScanner scanner;
};
} // namespace

// Bare ports, a device of another family, a silent device and the instrument, with source and
// destination positions that differ: the search pairs the instrument's own two ports.
TEST_F(DeviceSearch, PicksTheInstrumentsPairAmongSeveralPorts)
{
    backend->addSource("Keyboard - Out");
    backend->addDestination("Keyboard - In");
    backend->addDestination("Expander - In");

    SimulatedInstrument foreign;
    foreign.setFamilyCode(1234);
    foreign.connectTo(backend.get(), "Other Synth - Out", "Other Synth - In");
    SimulatedInstrument mute;
    mute.setSilent(true);
    mute.connectTo(backend.get(), "Mute - Out", "Mute - In");
    // The instrument hears its request once the other two have heard theirs (or a reply wait
    // has passed): the search ends at the first reply and drops what is still queued for the
    // other ports, which on a busy machine can be their requests.
    SimulatedInstrument instrument;
    const int source = backend->addSource("sorvatone - Out");
    const int destination = backend->addDestination("sorvatone - In", [&](const uint8_t* data, int size) {
        for (int waited = 0; waited < replyWaitMs && (foreign.getReceivedCount() == 0 || mute.getReceivedCount() == 0);
             waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        instrument.receiveBytes(data, (size_t) size);
    });
    instrument.setOutput([target = backend.get(), source](const uint8_t* data, size_t size) {
        target->deliver(source, data, (int) size);
    });
    ASSERT_EQ(source, 3);
    ASSERT_EQ(destination, 4);

    search();

    EXPECT_TRUE(scanner.isFound());
    EXPECT_EQ(scanner.getFoundInputIndex(), 3);
    EXPECT_EQ(scanner.getFoundOutputIndex(), 4);

    // Every destination got one request carrying its own position.
    EXPECT_EQ(instrument.getReceivedMessages(), (std::vector<Bytes> { { 0xF0, 0x7D, 0x50, 0x00, 0x04, 0xF7 } }));
    EXPECT_EQ(foreign.getReceivedMessages(), (std::vector<Bytes> { { 0xF0, 0x7D, 0x50, 0x00, 0x02, 0xF7 } }));
    EXPECT_EQ(mute.countReceived(Request::deviceSearch), 1);

    // Everything the search opened is closed again.
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);
}

TEST_F(DeviceSearch, TheFirstReplyDecides)
{
    SimulatedInstrument slow;
    slow.setReplyDelay(replyWaitMs / 2);
    slow.connectTo(backend.get(), "Slow - Out", "Slow - In");
    SimulatedInstrument fast;
    const auto fastPorts = fast.connectTo(backend.get(), "Fast - Out", "Fast - In");

    search();
    EXPECT_EQ(scanner.getFoundInputIndex(), fastPorts.sourceIndex);
    EXPECT_EQ(scanner.getFoundOutputIndex(), fastPorts.destinationIndex);
}

TEST_F(DeviceSearch, RepliesMustCarryTheFamilyAndTheLearnedMemberCode)
{
    struct Case
    {
        int instrumentFamily;
        int instrumentMember;
        int expectedMember;
        bool found;
    };
    const Case cases[] = {
        { family, 0, -1, true },
        { family, 8, -1, true },
        { family, 8, 8, true },
        { family, 0, 8, false },
        { family, 8, 0, false },
        { (0x5E << 8) | 0x0A, 0, -1, false }, // family bytes in the wrong order
        { family + 1, 0, -1, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "family " << c.instrumentFamily << " member " << c.instrumentMember
                                        << " expected member " << c.expectedMember);
        ScopedVirtualBackend ownBackend;
        SimulatedInstrument instrument;
        instrument.setFamilyCode(c.instrumentFamily);
        instrument.setMemberCode(c.instrumentMember);
        instrument.connectTo(ownBackend.get(), "sorvatone - Out", "sorvatone - In");
        proto_test::SilenceEndsWaits silenceEndsWaits({ &instrument }, ownBackend.get());

        search(c.expectedMember);
        EXPECT_EQ(scanner.isFound(), c.found);
        EXPECT_EQ(scanner.getFoundInputIndex(), c.found ? 0 : -1);
        EXPECT_EQ(scanner.getFoundOutputIndex(), c.found ? 0 : -1);
    }
}

TEST_F(DeviceSearch, ASilentInstrumentIsNotFoundWithinTheReplyWait)
{
    SimulatedInstrument instrument;
    instrument.setSilent(true);
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");

    const auto start = juce::Time::getMillisecondCounter();
    search();
    const auto elapsed = juce::Time::getMillisecondCounter() - start;

    EXPECT_FALSE(scanner.isFound());
    EXPECT_EQ(scanner.getFoundInputIndex(), -1);
    EXPECT_EQ(scanner.getFoundOutputIndex(), -1);
    EXPECT_GE(elapsed, (juce::uint32) replyWaitMs);
    EXPECT_EQ(instrument.countReceived(Request::deviceSearch), 1);
}

// The dangerous moment is after the search thread has ended and before its end has been
// delivered: a second start there would run a new thread on devices about to be closed.
TEST_F(DeviceSearch, ASecondStartBeforeTheEndIsDeliveredIsIgnored)
{
    SimulatedInstrument instrument;
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");

    const auto threadEnds = [&] {
        const auto deadline = juce::Time::getMillisecondCounter() + replyWaitMs + 10000;
        while (scanner.isThreadRunning() && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::yield();
        return ! scanner.isThreadRunning();
    };

    scanner.startScan(family, -1);
    EXPECT_TRUE(scanner.isScanning());
    ASSERT_TRUE(threadEnds());
    ASSERT_EQ(counter.finished, 0);

    scanner.startScan(family, -1);
    ASSERT_TRUE(runMessageLoopUntil([&] { return counter.finished > 0; }, replyWaitMs + 10000));
    EXPECT_FALSE(scanner.isScanning());
    EXPECT_TRUE(scanner.isFound());

    // A wrongly started second search would send again and report again: its thread ends once
    // the instrument has answered, and its end is then among the posted messages.
    ASSERT_TRUE(threadEnds());
    ASSERT_TRUE(deliverPendingMessages());
    EXPECT_EQ(counter.finished, 1);
    EXPECT_EQ(instrument.countReceived(Request::deviceSearch), 1);
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);

    // Once the first has been delivered, the next search runs and reopens the devices.
    search();
    EXPECT_TRUE(scanner.isFound());
    EXPECT_EQ(instrument.countReceived(Request::deviceSearch), 2);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);
}

TEST_F(DeviceSearch, WithNoDestinationTheSearchEndsAtOnceKeepingTheLastResult)
{
    SimulatedInstrument instrument;
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    search();
    ASSERT_TRUE(scanner.isFound());

    ScopedVirtualBackend inputsOnly;
    inputsOnly->addSource("Keyboard - Out");
    search();
    EXPECT_EQ(counter.finished, 2);
    EXPECT_TRUE(scanner.isFound());
    EXPECT_EQ(scanner.getFoundInputIndex(), 0);
    EXPECT_EQ(scanner.getFoundOutputIndex(), 0);
    EXPECT_EQ(inputsOnly->getOpenSourceCount(), 0);
}

// Replies split anywhere and interleaved with clock bytes and notes are still recognised.
TEST_F(DeviceSearch, SplitAndInterleavedRepliesAreRecognised)
{
    SimulatedInstrument instrument;
    instrument.setSplitOffsets({ 1, 5, 14 });
    instrument.setRealtimeInterleave(0xF8, 3);
    instrument.setNoteInterleave(true);
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    search();
    EXPECT_TRUE(scanner.isFound());
}

// Several instruments answering at once on their own receive threads: the result is always one
// instrument's own pair, never the source of one and the destination of another.
TEST_F(DeviceSearch, TheFoundPairBelongsToOneInstrument)
{
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 4; ++i)
    {
        backend->addDestination("Spacer - In " + juce::String(i));
        instruments.push_back(std::make_unique<SimulatedInstrument>());
        const auto ports = instruments.back()->connectTo(backend.get(), "sorvatone " + juce::String(i) + " - Out",
                                                         "sorvatone " + juce::String(i) + " - In");
        pairs.emplace_back(ports.sourceIndex, ports.destinationIndex);
    }
    for (int round = 0; round < 10; ++round)
    {
        search();
        ASSERT_TRUE(scanner.isFound());
        const std::pair<int, int> found { scanner.getFoundInputIndex(), scanner.getFoundOutputIndex() };
        EXPECT_NE(std::find(pairs.begin(), pairs.end(), found), pairs.end()) << found.first << ", " << found.second;
    }
}

// Destroyed in the middle of a search (at shutdown), the scanner neither waits out the reply
// wait nor leaves a device open.
TEST_F(DeviceSearch, DestroyingARunningSearchClosesItsDevicesAtOnce)
{
    SimulatedInstrument instrument;
    instrument.setSilent(true);
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");

    constexpr int longReplyWaitMs = 30000;
    auto running = std::make_unique<midi::MidiDeviceScanner>();
    running->setTimings(longReplyWaitMs, 0);
    running->startScan(family, -1);
    ASSERT_TRUE(instrument.waitForReceivedCount(1, 10000));
    EXPECT_EQ(backend->getOpenSourceCount(), 1);

    const auto start = juce::Time::getMillisecondCounter();
    running.reset();
    // Had it waited for a reply, the destruction would have lasted the whole reply wait.
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, (juce::uint32) longReplyWaitMs)
        << "the search waited out its reply wait instead of ending";
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);
}
