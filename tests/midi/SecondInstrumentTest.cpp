#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveSelectedProgramProcess.h"
#include "midi/WriteLibraryProcess.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/support/InstrumentRig.h"

#include <atomic>
#include <functional>
#include <memory>

using namespace proto_test;

namespace
{
// Counts every system-exclusive message the port layer delivers.
class LineCount : public CQVWMidiListener
{
public:
    LineCount() { midi::MidiDeviceManager::getInstance()->getMidi().addListener(this); }
    ~LineCount() override { midi::MidiDeviceManager::getInstance()->getMidi().removeListener(this); }
    void sysExReceived(CQVWMidi*, const CQVWMidiMessage&) override { ++count; }
    std::atomic<int> count { 0 };
};

// Runs the process on a thread of its own, as the dialog does; -1 when it did not end in time.
int runOnItsThread(midi::MidiCommunicationProcess& process)
{
    struct Runner : juce::Thread
    {
        explicit Runner(midi::MidiCommunicationProcess& p)
            : juce::Thread("MidiCommunicationThread"), process(p) {}
        void run() override
        {
            process.setRunningThread(this);
            result = process.execute();
        }
        midi::MidiCommunicationProcess& process;
        std::atomic<int> result { -1 };
    } runner(process);
    runner.startThread();
    EXPECT_TRUE(runner.waitForThreadToExit(60000));
    return runner.result.load();
}

} // namespace

// A second sorvatone (B) on the instrument's line and channel, with a memory of its own: it
// hears every request the instrument hears (from the moment it is switched on) and its replies
// share the instrument's input. Where it answers a request other than the identity request, its
// reply is on the line before the instrument has even heard the request.
class SecondInstrumentTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        backend = std::dynamic_pointer_cast<platform::VirtualMidiBackend>(platform::MidiBackend::getCurrent());
        ASSERT_NE(backend, nullptr);
        source = backend->getSourceNames().indexOf(midi::MidiDeviceManager::getInstance()->getPreferredInputName());
        ASSERT_GE(source, 0);
        for (int n = 0; n < 200; ++n)
            instrument->setProgram(n, pattern(448, n));
        // The window before a write lasts until both instruments are silent: a second answer,
        // however slow the machine, is on the line by then.
        auto timeouts = patientTimeouts();
        timeouts.secondAnswerMarginMs = timeouts.secondAnswerMaxMs = 10000;
        x52718_midi::MidiCommunicationTimeouts::set(timeouts);
    }

    void TearDown() override
    {
        silenceEndsWaits.reset();
        second.reset();
        InstrumentTest::TearDown();
    }

    void switchOnSecond()
    {
        silenceEndsWaits.reset();
        second = std::make_unique<svtn_test::SimulatedInstrument>(
            [line = backend, at = source](const uint8_t* data, size_t size) { line->deliver(at, data, (int) size); });
        for (int n = 0; n < 200; ++n)
            second->setProgram(n, pattern(448, 5000 + n));
        second->setGlobalData(pattern(96, 77));
        for (int n = 0; n < 6; ++n)
        {
            second->setScale(n, pattern(384, 700 + n, true));
            second->setOctave(n, pattern(36, 800 + n, true));
        }
        silenceEndsWaits = std::make_unique<SilenceEndsWaits>(std::vector { instrument.get(), second.get() }, backend);
    }

    // B's memory is as it was made: nothing was written to it.
    void expectSecondUnwritten(int fromProgram = 200)
    {
        for (int n = 0; n < fromProgram; ++n)
            ASSERT_EQ(second->getProgram(n), pattern(448, 5000 + n)) << "program " << n << " was written to B";
        EXPECT_EQ(second->getGlobalData(), pattern(96, 77));
        for (int n = 0; n < 6; ++n)
        {
            EXPECT_EQ(second->getScale(n), pattern(384, 700 + n, true));
            EXPECT_EQ(second->getOctave(n), pattern(36, 800 + n, true));
        }
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    int source = -1;
    std::unique_ptr<svtn_test::SimulatedInstrument> second;
};

// Every run has two answers to at least one request and ends with the two-instruments code before
// it has received anything more or written anything to B: B's identity reply 40 ms or 100 ms
// after the instrument's (B answers everything else first), B switched on in the middle of the
// run, B never answering the identity request.
TEST_F(SecondInstrumentTest, ASecondAnswerToOneRequestEndsEveryExchangeWithTheTwoInstrumentsCode)
{
    enum class Exchange
    {
        receiveAll,
        receiveSelection, // programs 2, 6, 9 and 17
        writeAll
    };
    struct Row
    {
        const char* name;
        int identityDelayMs;    // -1: B does not answer the identity request
        bool hearsFromTheStart; // false: switched on at the run's data request `appearsAt` below
    };
    const Row rows[] = {
        { "B's identity reply 40 ms late", 40, true },
        { "B's identity reply 100 ms late", 100, true },
        { "B switched on in the middle", -1, false },
        { "B never answers identity", -1, true },
    };
    struct Case
    {
        const char* name;
        Exchange exchange;
        int appearsAt; // counted over the requests after the identity request
    };
    const Case cases[] = {
        { "Receive ALL", Exchange::receiveAll, 60 },                      // program 60
        { "Receive PROG of a selection", Exchange::receiveSelection, 1 }, // program 6
        { "Write ALL", Exchange::writeAll, 61 },                          // the write of program 60
    };

    for (const auto& row : rows)
        for (const auto& exchangeCase : cases)
        {
            SCOPED_TRACE(std::string(row.name) + ", " + exchangeCase.name);
            instrument->clearLog();
            switchOnSecond();
            if (row.identityDelayMs >= 0)
                second->addFault({ Request::identity, -1, -1, Action::delay, row.identityDelayMs });
            else
                second->addFault({ Request::identity, -1, -1, Action::silence, 0 });

            LineCount line;
            std::atomic<int> dataRequests { 0 };
            // The answers the line has to have delivered before the next request goes on: each
            // request's from the instrument, and B's where it answered.
            std::atomic<int> answersDue { 0 };
            WireTap tap(*instrument, [&](const Bytes& message) {
                holdUntil([&] { return line.count >= answersDue; });
                const bool identity = svtn_test::SimulatedInstrument::classify(message) == Request::identity;
                const bool switchedOn = row.hearsFromTheStart || (! identity && dataRequests >= exchangeCase.appearsAt);
                if (! identity)
                    ++dataRequests;
                ++answersDue;
                if (! switchedOn)
                    return;
                const int before = line.count;
                second->receiveBytes(message.data(), message.size());
                if (identity)
                    return;
                // B's answer is on the line before the instrument hears the request.
                holdUntil([&] { return line.count > before; });
                ++answersDue;
            });

            x52718_data::LibraryData library;
            // The process keeps a reference to the selection.
            const std::vector<unsigned int> selection { 2, 6, 9, 17 };
            int result = -1;
            std::unique_ptr<midi::MidiCommunicationProcess> process;
            switch (exchangeCase.exchange)
            {
                case Exchange::receiveAll:
                    process = std::make_unique<x52718_midi::ReceiveLibraryProcess>(library);
                    break;
                case Exchange::receiveSelection:
                    process = std::make_unique<x52718_midi::ReceiveSelectedProgramProcess>(selection, library);
                    break;
                case Exchange::writeAll:
                    for (int n = 0; n < 200; ++n)
                        library.programData[(size_t) n].setBinary(juce::MemoryBlock(pattern(448, 9000 + n).data(), 448));
                    process = std::make_unique<x52718_midi::WriteLibraryProcess>(library);
                    break;
            }
            result = runOnItsThread(*process);
            EXPECT_EQ(result, MidiCommunicationError::TwoInstruments);
            EXPECT_EQ(process->getStatusText(), x52718_midi::getErrorText(MidiCommunicationError::TwoInstruments));

            // Nothing more was asked once both had answered one request: the run ended at the
            // first request B answered, or the one after it (sent before the second answer came).
            const int firstAnswered = row.hearsFromTheStart ? 0 : exchangeCase.appearsAt;
            EXPECT_LE(dataRequests.load(), firstAnswered + 2);
            // Nothing was written to B: with B there from the start, the write read the global
            // data and heard both answers before it wrote; switched on in the middle, B heard
            // only the writes up to its second answer, and none of the global data or tunings.
            if (exchangeCase.exchange == Exchange::writeAll && ! row.hearsFromTheStart)
                expectSecondUnwritten(exchangeCase.appearsAt - 1);
            else
                expectSecondUnwritten();
            EXPECT_EQ(instrument->countReceived(Request::globalWrite), 0);

            ASSERT_TRUE(settle());
            EXPECT_TRUE(second->waitUntilIdle(10000));
        }
}
