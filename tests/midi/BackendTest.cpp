#include "midi/MidiDeviceManager.h"
#include "platform/AlsaMidiBackend.h"
#include "platform/SocketMidiBackend.h"
#include "tests/midi/MidiTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace svtn_test;
using Event = RecordingMidiListener::Event;

namespace
{
// The simulator program, started as a separate process listening on a socket path.
class SimulatorProcess
{
public:
    SimulatorProcess(const juce::String& socketPath, const juce::StringArray& options)
    {
        juce::StringArray arguments { juce::String(SVTN_BUILD_DIR) + "/tools/sorvatone-simulator", socketPath };
        arguments.addArray(options);
        if (! process.start(arguments, juce::ChildProcess::wantStdOut))
            return;
        // It announces itself once the socket accepts connections; reading blocks until then.
        const auto expected = "listening " + socketPath + "\n";
        juce::MemoryBlock line((size_t) expected.getNumBytesAsUTF8());
        size_t got = 0;
        while (got < line.getSize())
        {
            const int n = process.readProcessOutput(static_cast<char*>(line.getData()) + got, (int) (line.getSize() - got));
            if (n <= 0)
                return;
            got += (size_t) n;
        }
        ready = line.toString() == expected;
    }

    ~SimulatorProcess() { stop(); }

    void stop()
    {
        if (process.isRunning())
        {
            process.kill();
            process.waitForProcessToFinish(2000);
        }
    }

    bool ready = false;

private:
    juce::ChildProcess process;
};

struct ScopedBackend
{
    explicit ScopedBackend(std::shared_ptr<platform::MidiBackend> backend) { platform::MidiBackend::setCurrent(std::move(backend)); }
    ~ScopedBackend() { platform::MidiBackend::setCurrent(nullptr); }
};

struct ScanWaiter : midi::MidiDeviceManagerListener
{
    void deviceScanFinished() override { ++finished; }
    int finished = 0;
};

const Bytes searchReplyStart { 0xF0, 0x7D, 0x50, 0x01 };
} // namespace

// The instrument as a separate program behind a real Unix socket: the search finds it, the port
// layer talks to it, and while the port layer holds the source a second search hears it too.
TEST(SocketBridge, SearchAndExchangeWithTheSimulatorProgram)
{
    ScopedTempFolder folder;
    const auto path = folder.file("instrument.sock").getFullPathName();
    SimulatorProcess simulator(path, { "--member-code", "8", "--channel", "3" });
    ASSERT_TRUE(simulator.ready);
    ScopedBackend backend(platform::MidiBackend::create("socket:" + path));

    std::unique_ptr<midi::MidiDeviceManager> manager(midi::MidiDeviceManager::getInstance());
    manager->setFamilyCode(2654);
    manager->getScanner().setTimings(2000, 0);
    ScanWaiter waiter;
    manager->addListener(&waiter);

    EXPECT_FALSE(manager->openPorts());
    ASSERT_TRUE(runMessageLoopUntil([&] { return waiter.finished == 1; }, 15000));
    ASSERT_TRUE(manager->getScanner().isFound());
    EXPECT_EQ(manager->getScanner().getFoundInputIndex(), 0);
    EXPECT_EQ(manager->getScanner().getFoundOutputIndex(), 0);
    ASSERT_TRUE(manager->openPorts());

    RecordingMidiListener heard;
    manager->getMidi().addListener(&heard);
    manager->getMidi().send(identityRequest.data(), (int) identityRequest.size());
    ASSERT_TRUE(heard.waitFor(Event::sysEx, 1));
    const auto reply = heard.getMessages().front();
    ASSERT_EQ(reply.size(), 15u);
    EXPECT_EQ(reply[2], 0x03); // channel
    EXPECT_EQ(reply[8], 0x08); // member code

    // Both openers of the one connection receive every chunk.
    manager->startDeviceScan();
    ASSERT_TRUE(runMessageLoopUntil([&] { return waiter.finished == 2; }, 15000));
    EXPECT_TRUE(manager->getScanner().isFound());
    ASSERT_TRUE(heard.waitFor(Event::sysEx, 2));
    const auto heardSearchReply = heard.getMessages()[1];
    EXPECT_TRUE(std::equal(searchReplyStart.begin(), searchReplyStart.end(), heardSearchReply.begin()));

    // The program goes away: the open handles just hear nothing more, and nothing opens anew.
    simulator.stop();
    manager->getMidi().send(identityRequest.data(), (int) identityRequest.size());
    // The backend learns of the loss on its reader thread; until then an open may still share
    // the old connection, so ask again until it has noticed (bounded).
    EXPECT_TRUE(runMessageLoopUntil([]
    {
        CQVWMidi other;
        other.createClient("Other");
        return ! other.openInput(0);
    }, 2000));
    manager->closePorts();
    manager->removeListener(&waiter);
}

// The program is stopped and started again, as an instrument is switched off and on: the ports
// stay chosen, and the connection that went is opened anew at the next exchange, and at the end
// of a device search that finds the program back, before any exchange.
TEST(SocketBridge, ALostConnectionIsOpenedAnewAtTheNextExchangeAndAfterASearch)
{
    ScopedTempFolder folder;
    const auto path = folder.file("instrument.sock").getFullPathName();
    auto simulator = std::make_unique<SimulatorProcess>(path, juce::StringArray());
    ASSERT_TRUE(simulator->ready);
    const auto backend = platform::MidiBackend::create("socket:" + path);
    ScopedBackend scoped(backend);

    std::unique_ptr<midi::MidiDeviceManager> manager(midi::MidiDeviceManager::getInstance());
    manager->setFamilyCode(2654);
    manager->getScanner().setTimings(2000, 0);
    manager->setAutoScan(false);
    manager->setPreferredInputName(platform::SocketMidiBackend::portName);
    manager->setPreferredOutputName(platform::SocketMidiBackend::portName);
    ScanWaiter waiter;
    manager->addListener(&waiter);
    ASSERT_TRUE(manager->openPorts());
    RecordingMidiListener heard;
    manager->getMidi().addListener(&heard);

    size_t answers = 0;
    const auto instrumentAnswers = [&] {
        manager->getMidi().send(identityRequest.data(), (int) identityRequest.size());
        return heard.waitFor(Event::sysEx, ++answers);
    };
    // Stopped once a handle on the port layer's connection has seen it go.
    const auto stopAndSeeTheConnectionGo = [&] {
        const auto sameConnection = backend->openSource(0, [](const uint8_t*, int) {});
        simulator.reset();
        return sameConnection != nullptr && runMessageLoopUntil([&] { return sameConnection->isLost(); });
    };
    ASSERT_TRUE(instrumentAnswers());

    ASSERT_TRUE(stopAndSeeTheConnectionGo());
    EXPECT_FALSE(manager->openPorts()); // nothing listens yet
    EXPECT_TRUE(manager->isConnected());
    simulator = std::make_unique<SimulatorProcess>(path, juce::StringArray());
    ASSERT_TRUE(simulator->ready);
    ASSERT_TRUE(manager->openPorts());
    EXPECT_TRUE(instrumentAnswers()) << "no answer after the next exchange opened the ports";

    ASSERT_TRUE(stopAndSeeTheConnectionGo());
    simulator = std::make_unique<SimulatorProcess>(path, juce::StringArray());
    ASSERT_TRUE(simulator->ready);
    manager->startDeviceScan();
    ASSERT_TRUE(runMessageLoopUntil([&] { return waiter.finished == 1; }, 15000));
    EXPECT_TRUE(manager->getScanner().isFound());
    EXPECT_TRUE(instrumentAnswers()) << "no answer after the search";

    manager->closePorts();
    manager->removeListener(&waiter);
}

TEST(AlsaBackend, WithoutTheSequencerDeviceItListsNothingAndOpensNothing)
{
    if (juce::File("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has an ALSA sequencer";

    ScopedBackend backend(std::make_shared<platform::AlsaMidiBackend>());
    EXPECT_EQ(CQVWMidi::getNumberOfSources(), 0);
    EXPECT_EQ(CQVWMidi::getNumberOfDestinations(), 0);
    EXPECT_EQ(CQVWMidi::getSourceName(0), "");

    CQVWMidi midi;
    EXPECT_TRUE(midi.createClient("MidiDevice"));
    EXPECT_FALSE(midi.openInput(0));
    EXPECT_FALSE(midi.openOutput(0));

    // A search ends at once, reporting nothing found.
    std::unique_ptr<midi::MidiDeviceManager> manager(midi::MidiDeviceManager::getInstance());
    ScanWaiter waiter;
    manager->addListener(&waiter);
    manager->getScanner().setTimings(100, 0);
    EXPECT_FALSE(manager->openPorts());
    ASSERT_TRUE(runMessageLoopUntil([&] { return waiter.finished == 1; }));
    EXPECT_FALSE(manager->getScanner().isFound());
    EXPECT_FALSE(manager->openPorts());
    manager->removeListener(&waiter);
}
