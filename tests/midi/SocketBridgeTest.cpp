#include "app/CQVWResource.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveSelectedProgramProcess.h"
#include "midi/WriteSelectedProgramProcess.h"
#include "tests/midi/InstrumentRig.h"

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
        const auto simulator = juce::File(SVTN_BUILD_DIR).getChildFile("tools/sorvatone-simulator");
        if (! simulator.existsAsFile())
            GTEST_SKIP() << "the simulator program is not built: " << simulator.getFullPathName();

        CQVWResource::getInstance();
        socketPath = juce::File::createTempFile(".sock").getFullPathName();
        ASSERT_TRUE(program.start(juce::StringArray { simulator.getFullPathName(), socketPath }));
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
        ASSERT_TRUE(line.startsWith("listening")) << line;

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
        if (program.isRunning())
            program.kill();
        juce::File(socketPath).deleteFile();
        x52718_midi::MidiCommunicationTimeouts::set({});
    }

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
