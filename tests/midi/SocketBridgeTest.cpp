#include "data/CQVWResource.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveSelectedProgramProcess.h"
#include "midi/WriteLibraryProcess.h"
#include "midi/WriteSelectedProgramProcess.h"
#include "tests/support/InstrumentRig.h"
#include "tests/support/TestSupport.h"

using namespace proto_test;

namespace
{
int runOnThread(midi::MidiCommunicationProcess& process)
{
    int result = -1;
    juce::WaitableEvent done;
    juce::Thread::launch([&] {
        result = process.execute();
        done.signal();
    });
    EXPECT_TRUE(done.wait(30000));
    return result;
}
} // namespace

// The whole exchange over the socket bridge, against the simulator program.
class SocketBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! simulator.existsAsFile())
            GTEST_SKIP() << "the simulator program is not built: " << simulator.getFullPathName();

        CQVWResource::getInstance();
        socketPath = juce::File::createTempFile(".sock").getFullPathName();
        ASSERT_TRUE(startProgram(programOptions()));

        x52718_midi::MidiCommunicationTimeouts::set(patientTimeouts());
        rebindPortLayer(platform::MidiBackend::create("socket:" + socketPath));
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyCode(2654);
        manager->setAutoScan(false);
        manager->setPreferredInputName("Socket Bridge - MIDI");
        manager->setPreferredOutputName("Socket Bridge - MIDI");
        ASSERT_TRUE(manager->openPorts());
    }

    void TearDown() override
    {
        rebindPortLayer(nullptr);
        stopProgram();
        juce::File(socketPath).deleteFile();
        x52718_midi::MidiCommunicationTimeouts::set({});
    }

    virtual juce::StringArray programOptions() const { return {}; }

    // Starts the program on the socket path (after the one running, if any, has been stopped);
    // true once it listens.
    bool startProgram(const juce::StringArray& options)
    {
        stopProgram();
        juce::StringArray arguments { simulator.getFullPathName(), socketPath };
        arguments.addArray(options);
        if (! program.start(arguments))
            return false;
        // The program says "listening PATH" once connections are accepted; the read blocks
        // until the pipe has as many bytes as asked for, so read the line byte by byte.
        juce::String line;
        for (int lines = 0; lines < 5 && ! line.startsWith("listening"); ++lines)
        {
            line.clear();
            char c = 0;
            while (line.length() < 300 && program.readProcessOutput(&c, 1) == 1 && c != '\n')
                line += juce::String::charToString(c);
        }
        return line.startsWith("listening");
    }

    void stopProgram()
    {
        if (program.isRunning())
        {
            program.kill();
            program.waitForProcessToFinish(10000);
        }
    }

    const juce::File simulator = juce::File(SVTN_BUILD_DIR).getChildFile("tools/sorvatone-simulator");
    juce::ChildProcess program;
    juce::String socketPath;
};

TEST_F(SocketBridgeTest, ReceiveLibraryAndAProgramRoundTrip)
{
    // The program plays an instrument with the simulator's starting memory.
    const svtn_test::SimulatedInstrument reference;

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess receive(library);
    ASSERT_EQ(runOnThread(receive), MidiCommunicationError::NoError);
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(Bytes(library.programData[(size_t) n].binary.begin(), library.programData[(size_t) n].binary.end()),
                  reference.getProgram(n));
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ(Bytes(library.tuneScaleData[(size_t) n].binary.begin(), library.tuneScaleData[(size_t) n].binary.end()),
                  reference.getScale(n));
        EXPECT_EQ(Bytes(library.tuneOctData[(size_t) n].binary.begin(), library.tuneOctData[(size_t) n].binary.end()),
                  reference.getOctave(n));
    }

    const std::vector<unsigned int> selection { 42 };
    const auto written = pattern(448, 42);
    library.programData[42].setBinary(juce::MemoryBlock(written.data(), written.size()));
    x52718_midi::WriteSelectedProgramProcess write(selection, library);
    ASSERT_EQ(runOnThread(write), MidiCommunicationError::NoError);

    x52718_data::LibraryData readBack;
    x52718_midi::ReceiveSelectedProgramProcess read(selection, readBack);
    ASSERT_EQ(runOnThread(read), MidiCommunicationError::NoError);
    EXPECT_EQ(Bytes(readBack.programData[42].binary.begin(), readBack.programData[42].binary.end()), written);
}

// A program slow enough to be stopped in the middle of a receive.
class SlowSocketBridgeTest : public SocketBridgeTest
{
protected:
    juce::StringArray programOptions() const override { return { "--reply-delay", "100" }; }

    ~SlowSocketBridgeTest() override
    {
        if (launched)
            done.wait(60000);
    }

    // Starts a receive on a thread of its own and stops the program once it is under way.
    void startAReceiveAndStopTheProgramInItsMiddle() { startAndStopTheProgramInTheMiddleOf(receive); }

    // The same for any exchange.
    void startAndStopTheProgramInTheMiddleOf(midi::MidiCommunicationProcess& exchange)
    {
        // A wait for a reply that cannot come runs out soon.
        auto timeouts = patientTimeouts();
        timeouts.programReceiveMs = 1000;
        x52718_midi::MidiCommunicationTimeouts::set(timeouts);

        launched = true;
        juce::Thread::launch([this, &exchange] {
            result = exchange.execute();
            done.signal();
        });
        const auto end = juce::Time::getMillisecondCounter() + 30000;
        while (exchange.getProgress() <= 0.0f && ! done.wait(1) && juce::Time::getMillisecondCounter() < end)
        {
        }
        ASSERT_GT(exchange.getProgress(), 0.0f) << "the exchange did not get under way";
        stopProgram();
    }

    // What the program holds, as every start of it has.
    static void expectTheProgramsLibrary(const x52718_data::LibraryData& received)
    {
        const svtn_test::SimulatedInstrument reference;
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ(Bytes(received.programData[(size_t) n].binary.begin(), received.programData[(size_t) n].binary.end()),
                      reference.getProgram(n))
                << "program " << n;
    }

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess receive { library };
    // What a write test writes; members, so that they outlive the exchange's thread.
    x52718_data::LibraryData source;
    x52718_midi::WriteLibraryProcess write { source };
    std::atomic<int> result { -1 };
    juce::WaitableEvent done { true }; // stays signalled: asked more than once
    bool launched = false;
};

// The program stops in the middle of a receive and stays away: that receive fails. Started again,
// it is found by the next receive, which opens the ports anew and gets the whole library.
TEST_F(SlowSocketBridgeTest, AConnectionLostInTheMiddleOfAReceiveIsOpenedAnewByTheNext)
{
    ASSERT_NO_FATAL_FAILURE(startAReceiveAndStopTheProgramInItsMiddle());
    ASSERT_TRUE(done.wait(60000));
    EXPECT_EQ(result, MidiCommunicationError::Timeout);

    ASSERT_TRUE(startProgram({}));
    ASSERT_TRUE(midi::MidiDeviceManager::getInstance()->openPorts());
    x52718_data::LibraryData next;
    x52718_midi::ReceiveLibraryProcess nextReceive(next);
    ASSERT_EQ(runOnThread(nextReceive), MidiCommunicationError::NoError);
    expectTheProgramsLibrary(next);
}

// The program stops in the middle of a receive and starts again at once: the receive, waiting,
// finds the connection lost, the ports are opened anew, and the receive starts over and gets the
// whole library.
TEST_F(SlowSocketBridgeTest, AReceiveWhoseConnectionWasLostStartsOverOnceTheProgramIsBack)
{
    ASSERT_NO_FATAL_FAILURE(startAReceiveAndStopTheProgramInItsMiddle());
    ASSERT_TRUE(startProgram({}));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([this] { return done.wait(0); }, 60000));
    EXPECT_EQ(result, MidiCommunicationError::NoError);
    expectTheProgramsLibrary(library);
}

// The library of the program started with --memory-shift 7: another instrument's memory.
static void expectTheShiftedLibrary(const x52718_data::LibraryData& received)
{
    constexpr int shift = 7;
    const svtn_test::SimulatedInstrument reference;
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(Bytes(received.programData[(size_t) n].binary.begin(), received.programData[(size_t) n].binary.end()),
                  reference.getProgram((n + shift) % 200))
            << "program " << n;
    const auto global = reference.getGlobalData();
    for (size_t slot = 0; slot < 8; ++slot)
        EXPECT_EQ(received.favoriteData.programNumbers[slot], (global[64 + slot] + shift) % 200) << "favourite " << slot;
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ(Bytes(received.tuneScaleData[(size_t) n].binary.begin(), received.tuneScaleData[(size_t) n].binary.end()),
                  reference.getScale((n + shift) % 6))
            << "scale " << n;
        EXPECT_EQ(Bytes(received.tuneOctData[(size_t) n].binary.begin(), received.tuneOctData[(size_t) n].binary.end()),
                  reference.getOctave((n + shift) % 6))
            << "octave " << n;
    }
}

// The program stops in the middle of a receive and another instrument (another memory) starts on
// the same socket: the receive starts over with it and brings its library whole, nothing of the
// first one's.
TEST_F(SlowSocketBridgeTest, AReceiveWhoseInstrumentCameBackWithAnotherMemoryStartsOverAndBringsItWhole)
{
    ASSERT_NO_FATAL_FAILURE(startAReceiveAndStopTheProgramInItsMiddle());
    ASSERT_TRUE(startProgram({ "--memory-shift", "7" }));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([this] { return done.wait(0); }, 60000));
    EXPECT_EQ(result, MidiCommunicationError::NoError);
    expectTheShiftedLibrary(library);
}

// The same in the middle of a write: the write starts over, and the instrument that came back holds
// everything it sends.
TEST_F(SlowSocketBridgeTest, AWriteWhoseInstrumentCameBackStartsOverAndLeavesItTheWholeLibrary)
{
    for (int n = 0; n < 200; ++n)
    {
        const auto bytes = pattern(448, n);
        source.programData[(size_t) n].setBinary(juce::MemoryBlock(bytes.data(), bytes.size()));
    }
    for (size_t slot = 0; slot < 8; ++slot)
        source.favoriteData.programNumbers[slot] = (juce::int32) (199 - slot);
    ASSERT_NO_FATAL_FAILURE(startAndStopTheProgramInTheMiddleOf(write));
    ASSERT_TRUE(startProgram({ "--memory-shift", "7" }));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([this] { return done.wait(0); }, 60000));
    ASSERT_EQ(result, MidiCommunicationError::NoError);

    x52718_data::LibraryData readBack;
    x52718_midi::ReceiveLibraryProcess read(readBack);
    ASSERT_EQ(runOnThread(read), MidiCommunicationError::NoError);
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(Bytes(readBack.programData[(size_t) n].binary.begin(), readBack.programData[(size_t) n].binary.end()),
                  pattern(448, n))
            << "program " << n;
    for (size_t slot = 0; slot < 8; ++slot)
        EXPECT_EQ(readBack.favoriteData.programNumbers[slot], (juce::int32) (199 - slot));
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ(readBack.tuneScaleData[(size_t) n].binary, source.tuneScaleData[(size_t) n].binary);
        EXPECT_EQ(readBack.tuneOctData[(size_t) n].binary, source.tuneOctData[(size_t) n].binary);
    }
}
