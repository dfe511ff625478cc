#include "tests/midi/MidiTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/simulator/SimulatedInstrument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace svtn_test;
using Event = RecordingMidiListener::Event;

namespace
{
class PortLayer : public testing::Test
{
protected:
    PortLayer()
    {
        otherSource = backend->addSource("Other - Out");
        otherDestination = backend->addDestination("Other - In");
        ports = instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
        midi.createClient("MidiDevice");
        midi.addListener(&listener);
    }

    ~PortLayer() override { midi.clearListeners(); }

    ScopedVirtualBackend backend;
    SimulatedInstrument instrument;
    SimulatedInstrument::Ports ports;
    int otherSource = -1;
    int otherDestination = -1;
    CQVWMidi midi;
    RecordingMidiListener listener;
};
} // namespace

TEST_F(PortLayer, NamesAndCountsComeFromTheBackend)
{
    EXPECT_EQ(CQVWMidi::getNumberOfSources(), 2);
    EXPECT_EQ(CQVWMidi::getNumberOfDestinations(), 2);
    EXPECT_EQ(CQVWMidi::getSourceName(ports.sourceIndex), "sorvatone - Out");
    EXPECT_EQ(CQVWMidi::getDestinationName(otherDestination), "Other - In");
    EXPECT_EQ(CQVWMidi::getSourceName(2), "");
    EXPECT_EQ(CQVWMidi::getSourceName(-1), "");
}

TEST_F(PortLayer, OpeningChecksIndicesAndRefusesASecondOpen)
{
    EXPECT_FALSE(midi.openInput(-1));
    EXPECT_FALSE(midi.openInput(2));
    EXPECT_EQ(midi.getInputIndex(), -1);
    EXPECT_FALSE(midi.openOutput(2));
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);

    ASSERT_TRUE(midi.openInput(ports.sourceIndex));
    ASSERT_TRUE(midi.openOutput(ports.destinationIndex));
    EXPECT_FALSE(midi.openInput(otherSource));
    EXPECT_FALSE(midi.openOutput(otherDestination));
    EXPECT_EQ(midi.getInputIndex(), ports.sourceIndex);
    EXPECT_EQ(midi.getOutputIndex(), ports.destinationIndex);

    // The first ports are still the ones in use: the instrument hears and answers.
    midi.send(identityRequest.data(), (int) identityRequest.size());
    ASSERT_TRUE(listener.waitFor(Event::sysEx, 1));
    EXPECT_EQ(listener.getMessages().front().size(), 15u);
}

TEST(PortLayerWithoutClient, OpensNothing)
{
    ScopedVirtualBackend backend;
    backend->addSource("A - Out");
    CQVWMidi midi;
    EXPECT_FALSE(midi.openInput(0));
    EXPECT_TRUE(midi.createClient("MidiDevice"));
    EXPECT_FALSE(midi.createClient("MidiDevice"));
    EXPECT_TRUE(midi.openInput(0));
}

TEST_F(PortLayer, SysExSendReturnsOnceWrittenAndIsReported)
{
    ASSERT_TRUE(midi.openOutput(ports.destinationIndex));
    const Bytes request { 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x0E, 0xF7 };
    midi.send(request.data(), (int) request.size());

    // The completion came before send returned: the instrument has the whole message already.
    EXPECT_EQ(instrument.getReceivedMessages(), (std::vector<Bytes> { request }));
    ASSERT_TRUE(listener.waitFor(Event::sysExSent, 1));
    EXPECT_EQ(listener.getEvents().front().count, 8);
}

TEST_F(PortLayer, ShortMessagesTakeTheirLengthFromTheStatusByte)
{
    const Bytes cut { 0x90 };
    midi.send(cut.data(), 1); // no output yet: nothing is sent

    ASSERT_TRUE(midi.openOutput(ports.destinationIndex));
    const Bytes programChange { 0xC3, 0x05, 0x06 };
    const Bytes clock { 0xF8, 0x01 };
    midi.send(cut.data(), 1);
    midi.send(programChange.data(), 3);
    midi.send(clock.data(), 2);

    ASSERT_TRUE(instrument.waitForReceivedCount(3, 10000));
    EXPECT_EQ(instrument.getReceivedMessages(), (std::vector<Bytes> { { 0x90, 0x00, 0x00 }, { 0xC3, 0x05 }, { 0xF8 } }));
}

TEST_F(PortLayer, NoChunkArrivesAfterCloseAndReopeningWorks)
{
    std::atomic<bool> closed { false };
    std::atomic<int> afterClose { 0 };
    struct ClosedWatcher : CQVWMidiListener
    {
        ClosedWatcher(std::atomic<bool>& c, std::atomic<int>& a) : closedFlag(c), late(a) {}
        void shortMessageReceived(CQVWMidi*, const CQVWMidiMessage&) override
        {
            if (closedFlag)
                ++late;
        }
        std::atomic<bool>& closedFlag;
        std::atomic<int>& late;
    } watcher(closed, afterClose);
    midi.addListener(&watcher);

    // A device that never stops playing.
    struct Player
    {
        explicit Player(std::function<void()> play) : thread([this, play] {
            while (! stop)
            {
                play();
                ++delivered;
                std::this_thread::yield();
            }
        })
        {
        }
        ~Player()
        {
            stop = true;
            thread.join();
        }
        std::atomic<bool> stop { false };
        std::atomic<int> delivered { 0 };
        std::thread thread;
    };
    const Bytes clock { 0xF8, 0xF8, 0xF8, 0xF8 };
    auto& virtualPorts = *backend;
    const int source = ports.sourceIndex;
    Player player([&virtualPorts, &clock, source] { virtualPorts.deliver(source, clock.data(), (int) clock.size()); });

    // Closed before the watcher goes, whatever happens below.
    struct Closer
    {
        ~Closer() { port.closeInput(); }
        CQVWMidi& port;
    } closer { midi };

    ASSERT_TRUE(midi.openInput(ports.sourceIndex));
    ASSERT_TRUE(listener.waitFor(Event::shortMessage, 100));
    midi.closeInput();
    closed = true;
    EXPECT_EQ(midi.getInputIndex(), -1);

    // Let the device go on for a while after the close.
    const int deliveredAtClose = player.delivered;
    while (player.delivered < deliveredAtClose + 1000)
        std::this_thread::yield();
    EXPECT_EQ(afterClose, 0);

    // Reopened, it receives again.
    closed = false;
    listener.clear();
    ASSERT_TRUE(midi.openInput(ports.sourceIndex));
    EXPECT_TRUE(listener.waitFor(Event::shortMessage, 10));
}

TEST_F(PortLayer, RemovedListenerHearsNothingMore)
{
    RecordingMidiListener second;
    midi.addListener(&second);
    ASSERT_TRUE(midi.openInput(ports.sourceIndex));
    instrument.sendMessage({ 0x90, 0x3C, 0x64 });
    ASSERT_TRUE(second.waitFor(Event::shortMessage, 1));

    midi.removeListener(&second);
    instrument.sendMessage({ 0x80, 0x3C, 0x00 });
    ASSERT_TRUE(listener.waitFor(Event::shortMessage, 2));
    EXPECT_EQ(second.countOf(Event::shortMessage), 1u);
}

TEST_F(PortLayer, SetupChangesReachTheListeners)
{
    backend->addDestination("New - In");
    ASSERT_EQ(listener.countOf(Event::setupChanged), 1u);
    EXPECT_EQ(listener.getEvents().front().count, 0);

    midi.disposeClient();
    backend->addSource("New - Out");
    EXPECT_EQ(listener.countOf(Event::setupChanged), 1u);
}

// The instrument is switched off (its ports go) and on again (they come back further down the
// list, other ports having taken their places): the layer opens the ports of the same names again
// as soon as the backend reports the change, and its listeners hear the instrument as before.
// Ports closed on purpose are not opened again.
TEST_F(PortLayer, PortsThatWentAreOpenedAnewByNameWhenTheyComeBack)
{
    ASSERT_TRUE(midi.openInput(ports.sourceIndex));
    ASSERT_TRUE(midi.openOutput(ports.destinationIndex));

    backend->removeSource(ports.sourceIndex);
    backend->removeDestination(ports.destinationIndex);
    // Not listed: the lost handles are closed, and nothing else opens in their place.
    EXPECT_FALSE(midi.reopenLostPorts());
    EXPECT_EQ(midi.getInputIndex(), -1);
    EXPECT_EQ(midi.getOutputIndex(), -1);
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);

    backend->addSource("Keyboard - Out");
    backend->addDestination("Keyboard - In");
    const auto back = instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    ASSERT_NE(back.sourceIndex, ports.sourceIndex);
    ASSERT_NE(back.destinationIndex, ports.destinationIndex);
    ASSERT_TRUE(runMessageLoopUntil([&] {
        return midi.getInputIndex() == back.sourceIndex && midi.getOutputIndex() == back.destinationIndex;
    })) << "the ports were not opened again after the setup change";
    EXPECT_TRUE(midi.reopenLostPorts());

    midi.send(identityRequest.data(), (int) identityRequest.size());
    ASSERT_TRUE(listener.waitFor(Event::sysEx, 1));
    EXPECT_EQ(listener.getMessages().back().size(), 15u);
    EXPECT_EQ(backend->getOpenSourceCount(), 1);
    EXPECT_EQ(backend->getOpenDestinationCount(), 1);

    midi.closeInput();
    midi.closeOutput();
    backend->removeSource(back.sourceIndex);
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    EXPECT_TRUE(midi.reopenLostPorts());
    EXPECT_EQ(backend->getOpenSourceCount(), 0);
    EXPECT_EQ(backend->getOpenDestinationCount(), 0);
}

// The instrument comes back with its destination listed before its source (a socket's connection
// can be refused to the input and taken by the output a moment later). An output opened without
// the input would carry requests whose replies nobody hears, and nothing would ask again: the
// output waits for the input, the layer keeps asking for both, and the pair counts as one opening.
TEST_F(PortLayer, AnOutputIsOpenedAnewOnlyWithItsInput)
{
    ASSERT_TRUE(midi.openInput(ports.sourceIndex));
    ASSERT_TRUE(midi.openOutput(ports.destinationIndex));
    const auto openingsBefore = midi.getOpenings();

    backend->removeSource(ports.sourceIndex);
    backend->removeDestination(ports.destinationIndex);
    const auto halfBack = instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    backend->removeSource(halfBack.sourceIndex);
    EXPECT_FALSE(midi.reopenLostPorts());
    EXPECT_EQ(midi.getOutputIndex(), -1) << "the output opened without its input";
    EXPECT_TRUE(midi.askToReopenIfLost());
    EXPECT_EQ(midi.getOpenings(), openingsBefore);

    backend->removeDestination(halfBack.destinationIndex);
    instrument.connectTo(backend.get(), "sorvatone - Out", "sorvatone - In");
    EXPECT_TRUE(midi.reopenLostPorts());
    EXPECT_FALSE(midi.askToReopenIfLost());
    EXPECT_EQ(midi.send(identityRequest.data(), (int) identityRequest.size()), openingsBefore + 1)
        << "a send tells the opening it went through";
    ASSERT_TRUE(listener.waitFor(Event::sysEx, 1));
    EXPECT_EQ(listener.getMessages().back().size(), 15u);
}
