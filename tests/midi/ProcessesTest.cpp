/*
 * Runs the MIDI communication processes against a simulated instrument whose faults can be
 * scripted: receiving or writing the whole library, selected programs, single scale or octave
 * tunings, and live sends. `run` executes a process on its own juce::Thread and can press Cancel
 * before the start or once a condition holds. A WireTap sees each request as the instrument gets
 * it, so tests can record the progress shown or hold a request until Cancel has been pressed.
 * Injected silence, refusals, stale, cut or late replies drive retries, error codes and texts. The
 * tests check what the instrument received through `received` and what reached the library
 * records.
 */
#include "data/CQVWResource.h"
#include "midi/AnalyzedInformation.h"
#include "midi/AsyncCurrentTuneTransmitter.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationThread.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveSelectedProgramProcess.h"
#include "midi/ReceiveTuneOctProcess.h"
#include "midi/ReceiveTuneProcess.h"
#include "midi/SysExMessages.h"
#include "midi/TransmitCurrentProgramProcess.h"
#include "midi/TransmitCurrentTuneOctProcess.h"
#include "midi/TransmitCurrentTuneScaleProcess.h"
#include "midi/TransmitTuneProcess.h"
#include "midi/WriteLibraryProcess.h"
#include "midi/WriteSelectedProgramProcess.h"
#include "tests/support/InstrumentRig.h"
#include "tests/midi/TuneKindTestSupport.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>

using namespace proto_test;

namespace
{
// Copies the record's bytes into Bytes, so records compare with the instrument's memory through
// EXPECT_EQ.
template <typename Record>
Bytes binaryOf(const Record& record)
{
    return Bytes(record.binary.begin(), record.binary.end());
}

// Goes through the record's own setBinary, so anything it fills from the bytes is set as well; the
// tuning test compares md5 on that basis.
template <typename Record>
void setBinary(Record& record, const Bytes& bytes)
{
    record.setBinary(juce::MemoryBlock(bytes.data(), bytes.size()));
}

// Runs the process on its own thread, as the dialog does. `stopWhen`, polled while it runs,
// presses Cancel once it holds; `cancelFirst` has it pressed before the process starts.
int run(midi::MidiCommunicationProcess& process, const std::function<bool()>& stopWhen = {},
        bool cancelFirst = false)
{
    struct Runner : juce::Thread
    {
        // The Runner's run() is what executes the process, on this thread rather than the test's.
        Runner(midi::MidiCommunicationProcess& p, bool c) : juce::Thread("MidiCommunicationThread"), process(p), cancel(c) {}
        void run() override
        {
            // Setting the exit flag before execute() means the process sees Cancel at its very
            // first check.
            if (cancel)
                signalThreadShouldExit();
            // The process polls this thread for Cancel, and runCancellingAt reads the same thread
            // through getRunningThread.
            process.setRunningThread(this);
            result = process.execute();
        }
        midi::MidiCommunicationProcess& process;
        bool cancel;
        // Stays -1 unless execute() returns; atomic because the test thread reads it after the
        // thread ends.
        std::atomic<int> result { -1 };
    } runner(process, cancelFirst);

    runner.startThread();
    // A 20-second cap, so a process that hangs fails the test through waitForThreadToExit instead
    // of blocking it.
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    while (runner.isThreadRunning() && juce::Time::getMillisecondCounter() < end)
    {
        // `stopWhen` is polled about once a millisecond while the thread runs, and Cancel is
        // pressed as soon as it holds.
        if (stopWhen && stopWhen())
            runner.signalThreadShouldExit();
        juce::Thread::sleep(1);
    }
    EXPECT_TRUE(runner.waitForThreadToExit(1000));
    return runner.result.load();
}

void expectReported(midi::MidiCommunicationProcess& process, int code)
{
    EXPECT_EQ(process.getStatusText(), x52718_midi::getErrorText(code));
    EXPECT_EQ(process.getDetailText(), x52718_midi::getErrorDetailText(code));
    // Guards against passing when the status and the expected text are both empty.
    EXPECT_TRUE(process.getStatusText().isNotEmpty());
}

std::vector<int> requestedNumbers(const std::vector<Bytes>& requests)
{
    std::vector<int> numbers;
    for (const auto& r : requests)
        numbers.push_back(r.size() > 8 ? (r[7] | (r[8] << 7)) : r[7]);
    return numbers;
}

Request kindOf(const Bytes& message)
{
    // Uses the simulator's own classification, so the tap and `received` agree on each request's
    // kind.
    return svtn_test::SimulatedInstrument::classify(message);
}

struct ProgressStep
{
    Request request;
    float progress;
};

// The progress a process showed as each of its requests left, and when it had returned.
struct ProgressTrace
{
    std::vector<ProgressStep> steps;
    float end = -1.0f;
    int result = -1;
    // Filled by expectOne and expectPhase, then compared with `steps` in check().
    std::vector<ProgressStep> expected;

    // A phase of `count` requests: the first goes out showing `before`, each later one the
    // share (k - 1) / `of` that the previous request completed.
    void expectPhase(Request request, int count, float before, int of)
    {
        // For count 3, before 0 and of 3, the requests show 0, 0 and 1/3. From the second request
        // on, each shows what the one before it completed.
        for (int k = 0; k < count; ++k)
            expected.push_back({ request, k == 0 ? before : (float) (k - 1) / (float) of });
    }

    void expectOne(Request request, float progress) { expected.push_back({ request, progress }); }

    void check(float expectedEnd) const
    {
        EXPECT_EQ(steps.size(), expected.size());
        // Stops at the first mismatch, so one bad step reports once instead of cascading; a length
        // mismatch is reported on its own above.
        for (size_t i = 0; i < std::min(steps.size(), expected.size()); ++i)
            if (steps[i].request != expected[i].request || std::abs(steps[i].progress - expected[i].progress) > 1e-6f)
            {
                ADD_FAILURE() << "request " << i << ": progress " << steps[i].progress << ", expected "
                              << expected[i].progress << (steps[i].request != expected[i].request ? " (another request)" : "");
                break;
            }
        EXPECT_NEAR(end, expectedEnd, 1e-6f);
    }
};

ProgressTrace traceProgress(svtn_test::SimulatedInstrument& instrument, midi::MidiCommunicationProcess& process)
{
    ProgressTrace trace;
    {
        // The progress is read as each request reaches the instrument. The tap lives in an inner
        // scope, so it is gone before the final progress is read.
        WireTap tap(instrument, [&](const Bytes& message) { trace.steps.push_back({ kindOf(message), process.getProgress() }); });
        trace.result = run(process);
    }
    trace.end = process.getProgress();
    return trace;
}

// Runs the process with Cancel pressed while its `nth` request of the kind is on its way: the
// instrument hears that request only once the process has been asked to stop.
int runCancellingAt(svtn_test::SimulatedInstrument& instrument, midi::MidiCommunicationProcess& process, Request request, int nth)
{
    std::atomic<int> seen { 0 };
    std::atomic<bool> reached { false };
    WireTap tap(instrument, [&](const Bytes& message) {
        // `seen` counts only requests of the given kind, and `nth` starts at 1.
        if (kindOf(message) != request || ++seen != nth)
            return;
        reached = true;
        // The request is held until the process thread's exit flag is set, so Cancel is pressed
        // while it is in flight. `reached` is what makes run()'s stop condition fire.
        holdUntil([&] { return process.getRunningThread()->threadShouldExit(); });
    });
    return run(process, [&] { return reached.load(); });
}

void expectCancelled(midi::MidiCommunicationProcess& process)
{
    EXPECT_EQ(process.getStatusText(), x52718_midi::getErrorText(MidiCommunicationError::Canceled));
    // A cancelled process reports the Canceled text with no detail.
    EXPECT_TRUE(process.getDetailText().isEmpty());
}
} // namespace

class ProcessTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // 96 bytes of global data, with the eight favourites written at offsets 64 to 71.
        auto global = pattern(96, 3);
        const uint8_t favourites[] = { 0x00, 0x10, 0x7F, 0xC7, 5, 150, 199, 42 };
        std::copy(std::begin(favourites), std::end(favourites), global.begin() + 64);
        instrument->setGlobalData(global);
        for (int n = 0; n < 6; ++n)
        {
            // Six 384-byte scales and six 36-byte octaves with distinct seeds, so any slot that
            // went to the wrong place would show.
            instrument->setScale(n, pattern(384, 40 + n, true));
            instrument->setOctave(n, pattern(36, 60 + n, true));
        }
    }

    void expectLibraryIsTheInstruments(x52718_data::LibraryData& library)
    {
        // ASSERT ends at the first mismatching program, instead of reporting all 200.
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ(binaryOf(library.programData[(size_t) n]), instrument->getProgram(n)) << "program " << n;
        const auto global = instrument->getGlobalData();
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(library.favoriteData.programNumbers[i], global[64 + i]);
        for (int n = 0; n < 6; ++n)
        {
            EXPECT_EQ(binaryOf(library.tuneScaleData[(size_t) n]), instrument->getScale(n));
            EXPECT_EQ(binaryOf(library.tuneOctData[(size_t) n]), instrument->getOctave(n));
        }
    }
};

TEST_F(ProcessTest, ReceiveLibraryGivesExactlyTheInstrumentsMemory)
{
    x52718_data::LibraryData library;
    // The comment must survive: the receive overwrites the record's bytes, not its information.
    library.tuneScaleData[1].information.comment = "kept";
    x52718_midi::ReceiveLibraryProcess process(library);
    ASSERT_EQ(run(process), MidiCommunicationError::NoError);
    expectLibraryIsTheInstruments(library);
    EXPECT_EQ(library.favoriteData.programNumbers[3], 199);
    EXPECT_EQ(library.tuneScaleData[1].information.comment, "kept");
    EXPECT_FLOAT_EQ(process.getProgress(), 1.0f);
    EXPECT_EQ(requestedNumbers(received(Request::programDump)).size(), 200u);
    EXPECT_EQ(received(Request::identity).size(), 1u);
}

TEST_F(ProcessTest, LateRepliesNeverShiftTheLibrary)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    // The first answers for programs 10 and 120 and scale 2 come after the wait has ended and
    // the request was repeated and answered: in the middle of the following exchanges.
    instrument->addFault({ Request::programDump, 10, 1, Action::silence, 0 });
    // Program 10's first request goes unanswered; its late answer then arrives during the exchange
    // for 11. 120 and 123, and scale 2 and 3, are paired the same way. The process must not file
    // that reply under the program it is waiting for.
    instrument->addFault({ Request::programDump, 11, 1, Action::stale, 10 });
    instrument->addFault({ Request::programDump, 120, 1, Action::silence, 0 });
    instrument->addFault({ Request::programDump, 123, 1, Action::stale, 120 });
    instrument->addFault({ Request::scaleDump, 2, 1, Action::silence, 0 });
    instrument->addFault({ Request::scaleDump, 3, 1, Action::stale, 2 });
    // Program 50's first two requests are answered with program 51's data.
    instrument->addFault({ Request::programDump, 50, 2, Action::stale, 51 });
    // Split replies and interleaved real-time bytes make the parser rebuild every reply while the
    // stale answers arrive.
    instrument->setSplitOffsets({ 3, 200 });
    instrument->setRealtimeInterleave(0xFE, 50);

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    ASSERT_EQ(run(process), MidiCommunicationError::NoError);
    expectLibraryIsTheInstruments(library);
    const auto numbers = requestedNumbers(received(Request::programDump));
    // Each program answered late is asked for twice: once first and once on the retry.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 10), 2);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 120), 2);
}

TEST_F(ProcessTest, ReceiveRetriesEachProgramFiveTimesThenGivesUp)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    instrument->addFault({ Request::programDump, 17, 2, Action::silence, 0 });
    instrument->addFault({ Request::programDump, 18, 1, Action::nak, 0 });
    {
        x52718_data::LibraryData library;
        x52718_midi::ReceiveLibraryProcess process(library);
        ASSERT_EQ(run(process), MidiCommunicationError::NoError);
        const auto numbers = requestedNumbers(received(Request::programDump));
        // Two silences cost program 17 three requests; one refusal costs 18 two.
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 17), 3);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 18), 2);
        expectLibraryIsTheInstruments(library);
    }

    instrument->clearLog();
    instrument->clearFaults();
    // Five silences and then cut replies with no limit (count -1): 1 + 5 = 6 requests for 17. The
    // error is MessageBroken, from the last failure, not Timeout.
    instrument->addFault({ Request::programDump, 17, 5, Action::silence, 0 });
    instrument->addFault({ Request::programDump, 17, -1, Action::truncate, 300 });
    x52718_data::LibraryData library;
    const x52718_data::LibraryData untouched;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(run(process), MidiCommunicationError::MessageBroken);
    expectReported(process, MidiCommunicationError::MessageBroken);
    const auto numbers = requestedNumbers(received(Request::programDump));
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 17), 6);
    EXPECT_EQ(numbers.back(), 17);
    // Program 16 was stored, 17 stays as new, and the global data is never asked for.
    EXPECT_EQ(binaryOf(library.programData[16]), instrument->getProgram(16));
    EXPECT_EQ(binaryOf(library.programData[17]), binaryOf(untouched.programData[17]));
    EXPECT_EQ(received(Request::globalDump).size(), 0u);
}

TEST_F(ProcessTest, TheFirstScaleMayFailFiveTimesLaterScalesAndOctavesThree)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    // Scale 0 survives five silences, scale 1 three refusals and octave 4 three silences, so all
    // complete.
    instrument->addFault({ Request::scaleDump, 0, 5, Action::silence, 0 });
    instrument->addFault({ Request::scaleDump, 1, 3, Action::nak, 0 });
    instrument->addFault({ Request::octaveDump, 4, 3, Action::silence, 0 });
    {
        x52718_data::LibraryData library;
        x52718_midi::ReceiveLibraryProcess process(library);
        ASSERT_EQ(run(process), MidiCommunicationError::NoError);
        expectLibraryIsTheInstruments(library);
    }

    instrument->clearFaults();
    instrument->clearLog();
    // With four refusals scale 1 fails. Scale requests total 1 for scale 0 plus 4 for scale 1 = 5,
    // and no octave is asked for.
    instrument->addFault({ Request::scaleDump, 1, 4, Action::nak, 0 });
    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(run(process), MidiCommunicationError::ReceiveNakOnReceive);
    expectReported(process, MidiCommunicationError::ReceiveNakOnReceive);
    EXPECT_EQ(received(Request::scaleDump).size(), 5u);
    EXPECT_EQ(received(Request::octaveDump).size(), 0u);

    instrument->clearFaults();
    instrument->clearLog();
    // Octave 2 silent four times: 1 + 1 requests for octaves 0 and 1, plus 4 for octave 2 = 6,
    // then Timeout.
    instrument->addFault({ Request::octaveDump, 2, 4, Action::silence, 0 });
    x52718_midi::ReceiveLibraryProcess octaveProcess(library);
    EXPECT_EQ(run(octaveProcess), MidiCommunicationError::Timeout);
    EXPECT_EQ(received(Request::octaveDump).size(), 6u);
}

TEST_F(ProcessTest, ReceiveFailsAtOnceWhenTheIdentityOrTheGlobalDataFails)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    instrument->setSilent(true);
    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess silent(library);
    // A silent instrument fails after one identity request, with no retry and no program requests.
    EXPECT_EQ(run(silent), MidiCommunicationError::Timeout);
    expectReported(silent, MidiCommunicationError::Timeout);
    EXPECT_EQ(received(Request::identity).size(), 1u);
    EXPECT_EQ(received(Request::programDump).size(), 0u);

    instrument->setSilent(false);
    instrument->setMemberCode(3);
    x52718_midi::ReceiveLibraryProcess wrongMember(library);
    // A reply with another member code fails as TargetDevice.
    EXPECT_EQ(run(wrongMember), MidiCommunicationError::TargetDevice);
    expectReported(wrongMember, MidiCommunicationError::TargetDevice);

    instrument->setMemberCode(0);
    instrument->clearLog();
    // The global data is not retried either: one silence gives Timeout and no scale request.
    instrument->addFault({ Request::globalDump, -1, 1, Action::silence, 0 });
    x52718_midi::ReceiveLibraryProcess noGlobal(library);
    EXPECT_EQ(run(noGlobal), MidiCommunicationError::Timeout);
    EXPECT_EQ(received(Request::globalDump).size(), 1u);
    EXPECT_EQ(received(Request::scaleDump).size(), 0u);
}

TEST_F(ProcessTest, CancelEndsAReceiveAtEachPhase)
{
    x52718_data::LibraryData library;
    {
        x52718_midi::ReceiveLibraryProcess process(library);
        // Cancelled before the start, the receive sends no program request.
        EXPECT_EQ(run(process, {}, true), MidiCommunicationError::Canceled);
        EXPECT_EQ(process.getStatusText(), x52718_midi::getErrorText(MidiCommunicationError::Canceled));
        EXPECT_TRUE(process.getDetailText().isEmpty());
        EXPECT_EQ(received(Request::programDump).size(), 0u);
    }

    instrument->clearLog();
    x52718_midi::ReceiveLibraryProcess process(library);
    // Cancelled during the third scale: exactly 3 scale requests and none for octaves.
    EXPECT_EQ(runCancellingAt(*instrument, process, Request::scaleDump, 3), MidiCommunicationError::Canceled);
    EXPECT_EQ(received(Request::scaleDump).size(), 3u);
    EXPECT_EQ(received(Request::octaveDump).size(), 0u);
}

TEST_F(ProcessTest, WriteLibraryLeavesTheInstrumentHoldingExactlyTheLibrary)
{
    x52718_data::LibraryData library;
    for (int n = 0; n < 200; ++n)
        setBinary(library.programData[(size_t) n], pattern(448, 1000 + n));
    // 300 does not fit in a byte: the instrument expects its low eight bits, 300 − 256 = 44 =
    // 0x2C, and 199 becomes 0xC7.
    library.favoriteData.programNumbers = { 199, 0, 300, 7, 8, 9, 10, 11 };
    for (int n = 0; n < 6; ++n)
    {
        setBinary(library.tuneScaleData[(size_t) n], pattern(384, 500 + n, true));
        setBinary(library.tuneOctData[(size_t) n], pattern(36, 600 + n, true));
    }
    const auto globalBefore = instrument->getGlobalData();

    x52718_midi::WriteLibraryProcess process(library);
    ASSERT_EQ(run(process), MidiCommunicationError::NoError);

    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(instrument->getProgram(n), pattern(448, 1000 + n)) << "program " << n;
    auto expectedGlobal = globalBefore;
    const uint8_t favourites[] = { 0xC7, 0, 0x2C, 7, 8, 9, 10, 11 };
    std::copy(std::begin(favourites), std::end(favourites), expectedGlobal.begin() + 64);
    EXPECT_EQ(instrument->getGlobalData(), expectedGlobal);
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ(instrument->getScale(n), pattern(384, 500 + n, true));
        EXPECT_EQ(instrument->getOctave(n), pattern(36, 600 + n, true));
    }
    // The global data is read once and written once, after the programs.
    EXPECT_EQ(received(Request::globalDump).size(), 1u);
    EXPECT_EQ(received(Request::globalWrite).size(), 1u);
}

// Another instrument takes the port over between the read of the global data and its write: the
// output is opened anew onto it (its replies share the input, as through a merger) just as the
// global data arrives. The write starts over with that instrument and gives it its own settings
// with the favourites; the first instrument's settings never reach it, nor are its own touched.
TEST_F(ProcessTest, WriteLibraryNeverWritesTheGlobalDataReadThroughAnEarlierOpening)
{
    // The global data comes while its wait is under way (without the silence check, the wait
    // takes a reply the moment it is queued, however soon after the reopening): it counts as
    // read before the reopening.
    silenceEndsWaits.reset();
    // The global data reply is delayed, so the reopening happens while its wait is under way.
    instrument->addFault({ Request::globalDump, -1, 1, Action::delay, 40 });
    auto* devices = midi::MidiDeviceManager::getInstance();
    auto backend = std::dynamic_pointer_cast<platform::VirtualMidiBackend>(platform::MidiBackend::getCurrent());
    auto other = std::make_unique<svtn_test::SimulatedInstrument>();
    const auto otherGlobal = pattern(96, 9);
    other->setGlobalData(otherGlobal);
    const int otherDestination = other->connectTo(backend, "Other sorvatone - MIDI Out", "Other sorvatone - MIDI In").destinationIndex;
    // The index of the source the device manager prefers as its input, which stays open
    // throughout.
    const int sharedSource = backend->getSourceNames().indexOf(devices->getPreferredInputName());
    // The other instrument's replies go into that source, so both instruments share one input.
    other->setOutput([backend, sharedSource](const uint8_t* data, size_t size) { backend->deliver(sharedSource, data, (int) size); });

    struct TakeOver : CQVWMidiListener
    {
        int destination = -1;
        // The family code that SysEx::analyze needs to recognise the global data dump.
        int family = midi::MidiDeviceManager::getInstance()->getFamilyCode();
        std::atomic<bool> done { false };
        void sysExReceived(CQVWMidi* midi, const CQVWMidiMessage& message) override
        {
            const auto kind = x52718_midi::SysEx::analyze(message.getData(), (size_t) message.getLength(), family).kind;
            if (done || kind != x52718_midi::AnalyzedInformation::GlobalDataDump)
                return;
            // `done` makes the takeover happen once; the write's own later global read must not
            // trigger it again.
            done = true;
            midi->closeOutput();
            midi->openOutput(destination);
        }
    } takeOver;
    takeOver.destination = otherDestination;
    // Registered before the write's requests, so it hears the global data before they do; it
    // reopens on the receive thread, between the reply's arrival and the write's taking it.
    devices->getMidi().addListener(&takeOver);

    x52718_data::LibraryData library;
    library.favoriteData.programNumbers = { 1, 2, 3, 4, 5, 6, 7, 8 };
    const auto globalBefore = instrument->getGlobalData();
    {
        x52718_midi::WriteLibraryProcess process(library);
        EXPECT_EQ(run(process), MidiCommunicationError::NoError);
    }
    // Removed before `takeOver` goes out of scope. closePorts also closes the output opened onto
    // the other instrument, which is destroyed at the end of the test.
    devices->getMidi().removeListener(&takeOver);
    devices->closePorts();

    EXPECT_TRUE(takeOver.done);
    // The first instrument's global data is unchanged and no global write reached it.
    EXPECT_EQ(instrument->getGlobalData(), globalBefore);
    EXPECT_EQ(received(Request::globalWrite).size(), 0u);
    auto expectedGlobal = otherGlobal;
    std::copy(library.favoriteData.programNumbers.begin(), library.favoriteData.programNumbers.end(), expectedGlobal.begin() + 64);
    // The other instrument gets its own global data with the library's favourites at 64 to 71, and
    // all 200 programs, since the write starts over.
    EXPECT_EQ(other->getGlobalData(), expectedGlobal);
    EXPECT_EQ(other->countReceived(Request::programWrite), 200);
}

TEST_F(ProcessTest, WriteLibraryStopsAtTheFirstRefusalOrShortGlobalData)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    x52718_data::LibraryData library;
    // A refusal of scale 3 stops the write after 4 scale writes (0 to 3) and before any octave.
    instrument->addFault({ Request::scaleWrite, 3, 1, Action::nak, 0 });
    {
        x52718_midi::WriteLibraryProcess process(library);
        EXPECT_EQ(run(process), MidiCommunicationError::ReceiveNakOnWrite);
        expectReported(process, MidiCommunicationError::ReceiveNakOnWrite);
        EXPECT_EQ(received(Request::scaleWrite).size(), 4u);
        EXPECT_EQ(received(Request::octaveWrite).size(), 0u);
    }

    instrument->clearFaults();
    instrument->clearLog();
    const auto globalBefore = instrument->getGlobalData();
    // A cut global reply (the fault's 60 against the 96-byte global data) gives MessageBroken.
    instrument->addFault({ Request::globalDump, -1, 1, Action::truncate, 60 });
    {
        x52718_midi::WriteLibraryProcess process(library);
        EXPECT_EQ(run(process), MidiCommunicationError::MessageBroken);
        // The global data is read after the programs: they are written, nothing after them.
        EXPECT_EQ(received(Request::programWrite).size(), 200u);
        EXPECT_EQ(received(Request::globalWrite).size(), 0u);
        EXPECT_EQ(received(Request::scaleWrite).size(), 0u);
        EXPECT_EQ(instrument->getGlobalData(), globalBefore);
    }

    instrument->clearFaults();
    instrument->clearLog();
    // Program 30's write goes unanswered: 31 writes (0 to 30), with no retry, then Timeout before
    // any global read.
    instrument->addFault({ Request::programWrite, 30, 1, Action::silence, 0 });
    x52718_midi::WriteLibraryProcess process(library);
    EXPECT_EQ(run(process), MidiCommunicationError::Timeout);
    EXPECT_EQ(received(Request::programWrite).size(), 31u);
    EXPECT_EQ(received(Request::globalDump).size(), 0u);
    EXPECT_EQ(received(Request::globalWrite).size(), 0u);
}

TEST_F(ProcessTest, CancelDuringTheProgramWritesStillReadsTheGlobalDataButWritesNothingMore)
{
    x52718_data::LibraryData library;
    x52718_midi::WriteLibraryProcess process(library);
    // Cancel during the 51st program write. The global data is still read (one dump), but it is
    // not written, and no scale write follows.
    EXPECT_EQ(runCancellingAt(*instrument, process, Request::programWrite, 51), MidiCommunicationError::Canceled);
    EXPECT_EQ(received(Request::programWrite).size(), 51u);
    EXPECT_EQ(received(Request::globalDump).size(), 1u);
    EXPECT_EQ(received(Request::globalWrite).size(), 0u);
    EXPECT_EQ(received(Request::scaleWrite).size(), 0u);

    instrument->clearLog();
    x52718_midi::WriteLibraryProcess duringScales(library);
    // Cancel during the second scale write: 2 scale writes, no octaves.
    EXPECT_EQ(runCancellingAt(*instrument, duringScales, Request::scaleWrite, 2), MidiCommunicationError::Canceled);
    EXPECT_EQ(received(Request::scaleWrite).size(), 2u);
    EXPECT_EQ(received(Request::octaveWrite).size(), 0u);
}

TEST_F(ProcessTest, SelectedProgramsMoveInTheGivenOrder)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    const std::vector<unsigned int> selection { 7, 3, 150, 3 };
    x52718_data::LibraryData destination;
    // Five silences for program 3: its first place in the selection costs 1 + 5 = 6 requests. Its
    // second place costs one, since the faults are used up.
    instrument->addFault({ Request::programDump, 3, 5, Action::silence, 0 });
    {
        x52718_midi::ReceiveSelectedProgramProcess process(selection, destination);
        ASSERT_EQ(run(process), MidiCommunicationError::NoError);
    }
    // 7, then six requests for 3, then 150, then 3 again: the selection's order, with the repeat
    // kept.
    EXPECT_EQ(requestedNumbers(received(Request::programDump)), (std::vector<int>{ 7, 3, 3, 3, 3, 3, 3, 150, 3 }));
    const x52718_data::LibraryData untouched;
    for (int n = 0; n < 200; ++n)
    {
        // Programs outside the selection stay as a new record has them.
        const bool selected = n == 7 || n == 3 || n == 150;
        EXPECT_EQ(binaryOf(destination.programData[(size_t) n]),
                  selected ? instrument->getProgram(n) : binaryOf(untouched.programData[(size_t) n]));
    }

    x52718_data::LibraryData source;
    for (unsigned n : selection)
        setBinary(source.programData[n], pattern(448, (int) n));
    instrument->clearLog();
    {
        x52718_midi::WriteSelectedProgramProcess process(selection, source);
        ASSERT_EQ(run(process), MidiCommunicationError::NoError);
    }
    // Writes follow the selection too, repeat included: 4 writes.
    EXPECT_EQ(requestedNumbers(received(Request::programWrite)), (std::vector<int>{ 7, 3, 150, 3 }));
    EXPECT_EQ(instrument->getProgram(150), pattern(448, 150));

    instrument->clearLog();
    // A refusal of the first write stops the process after that 1 write.
    instrument->addFault({ Request::programWrite, 7, 1, Action::nak, 0 });
    x52718_midi::WriteSelectedProgramProcess refused(selection, source);
    EXPECT_EQ(run(refused), MidiCommunicationError::ReceiveNakOnWrite);
    EXPECT_EQ(received(Request::programWrite).size(), 1u);

    const std::vector<unsigned int> none;
    instrument->clearLog();
    x52718_midi::ReceiveSelectedProgramProcess empty(none, destination);
    EXPECT_EQ(run(empty), MidiCommunicationError::NoError);
    // An empty selection sends only the identity request.
    EXPECT_EQ(instrument->getReceivedCount(), 1u);
}

TEST_F(ProcessTest, LiveSendsThatFailPostNothingToTheMessageThread)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    // A live send's process is deleted on its own thread right after it fails; a notice still
    // queued for the message thread would be delivered to a destroyed object. A modal process,
    // watched by its dialog, does post.
    instrument->setSilent(true);
    // Never started: it only stands for the live sender's thread; the processes run on run()'s own
    // thread.
    struct Idle : juce::Thread
    {
        Idle() : juce::Thread("AsyncCurrentProgramTransmitter") {}
        void run() override {}
    } sender;

    x52718_data::ProgramData program;
    x52718_data::TuneScaleData scale;
    x52718_data::TuneOctData octave;
    x52718_midi::TransmitCurrentProgramProcess programSend(sender, program);
    x52718_midi::TransmitCurrentTuneScaleProcess scaleSend(sender, scale);
    x52718_midi::TransmitCurrentTuneOctProcess octaveSend(sender, octave);
    for (midi::MidiCommunicationProcess* live : std::initializer_list<midi::MidiCommunicationProcess*> { &programSend, &scaleSend, &octaveSend })
    {
        EXPECT_EQ(run(*live), MidiCommunicationError::Timeout);
        expectReported(*live, MidiCommunicationError::Timeout);
        // Named by title so a failure shows which live send left a notice pending.
        EXPECT_FALSE(live->isUpdatePending()) << live->getTitle();
    }

    x52718_midi::ReceiveTuneOctProcess watched(1, octave);
    EXPECT_EQ(run(watched), MidiCommunicationError::Timeout);
    EXPECT_TRUE(watched.isUpdatePending());
    // Drops the notice still pending, so it is not delivered after `watched` is destroyed.
    watched.cancelPendingUpdate();
}

TEST_F(ProcessTest, EachProgramGetsAFreshRetryBudget)
{
    // Program 17 uses up all five retries; program 18 has five of its own again, and no more.
    const std::vector<unsigned int> selection { 17, 18, 19 };
    using Make = std::function<std::unique_ptr<midi::MidiCommunicationProcess>(x52718_data::LibraryData&)>;
    // The same budget is checked for the whole library and for a selection of 17, 18 and 19.
    const Make makers[] = {
        [](x52718_data::LibraryData& library) { return std::make_unique<x52718_midi::ReceiveLibraryProcess>(library); },
        [&](x52718_data::LibraryData& library) {
            return std::make_unique<x52718_midi::ReceiveSelectedProgramProcess>(selection, library);
        },
    };
    struct Case
    {
        int failuresOf18;
        int expected;
    };
    // Five refusals of 18 still succeed on the sixth request; six use up the budget and fail as
    // ReceiveNakOnReceive.
    const Case cases[] = { { 5, MidiCommunicationError::NoError }, { 6, MidiCommunicationError::ReceiveNakOnReceive } };
    for (const auto& make : makers)
        for (const auto& c : cases)
        {
            instrument->clearFaults();
            instrument->clearLog();
            instrument->addFault({ Request::programDump, 17, 5, Action::nak, 0 });
            instrument->addFault({ Request::programDump, 18, c.failuresOf18, Action::nak, 0 });
            x52718_data::LibraryData library;
            auto process = make(library);
            SCOPED_TRACE(process->getTitle() + ", program 18 failing " + juce::String(c.failuresOf18) + " times");

            EXPECT_EQ(run(*process), c.expected);
            const auto numbers = requestedNumbers(received(Request::programDump));
            // Program 17 always takes 1 + 5 = 6 requests, and its failures never shorten 18's
            // budget.
            EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 17), 6);
            EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 18), 6);
            if (c.expected == MidiCommunicationError::NoError)
            {
                EXPECT_EQ(binaryOf(library.programData[18]), instrument->getProgram(18));
                // Program 19, asked for only after 18 succeeded, gets through on one request.
                EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 19), 1);
                continue;
            }
            expectReported(*process, c.expected);
            // On failure, 18 is the last request and the global data is never asked for.
            EXPECT_EQ(numbers.back(), 18);
            EXPECT_EQ(received(Request::globalDump).size(), 0u);
        }
}

TEST_F(ProcessTest, ProgressRunsOverEachPhaseOfTheLibraryTransfers)
{
    x52718_data::LibraryData library;
    {
        x52718_midi::ReceiveLibraryProcess process(library);
        auto trace = traceProgress(*instrument, process);
        ASSERT_EQ(trace.result, MidiCommunicationError::NoError);
        trace.expectOne(Request::identity, 0.0f);
        // With of = 200, the program requests show 0, 0, 1/200, … up to 198/200. The global
        // request then shows 199/200, the share the last program completed.
        trace.expectPhase(Request::programDump, 200, 0.0f, 200);
        trace.expectOne(Request::globalDump, 199.0f / 200.0f);
        // The scales begin at 199/200, then 0, 1/6, up to 4/6. The receive's first octave shows
        // 1.0 and the receive ends at 1.0.
        trace.expectPhase(Request::scaleDump, 6, 199.0f / 200.0f, 6);
        trace.expectPhase(Request::octaveDump, 6, 1.0f, 6);
        trace.check(1.0f);
    }

    instrument->clearLog();
    x52718_midi::WriteLibraryProcess process(library);
    auto trace = traceProgress(*instrument, process);
    ASSERT_EQ(trace.result, MidiCommunicationError::NoError);
    trace.expectOne(Request::identity, 0.0f);
    trace.expectPhase(Request::programWrite, 200, 0.0f, 200);
    trace.expectOne(Request::globalDump, 199.0f / 200.0f);
    trace.expectOne(Request::globalWrite, 199.0f / 200.0f);
    trace.expectPhase(Request::scaleWrite, 6, 199.0f / 200.0f, 6);
    // In the write, the octaves begin at 5/6 and the process ends at 5/6.
    trace.expectPhase(Request::octaveWrite, 6, 5.0f / 6.0f, 6);
    trace.check(5.0f / 6.0f);
}

TEST_F(ProcessTest, ProgressOfSelectedPrograms)
{
    const std::vector<unsigned int> selection { 7, 3, 150 };
    x52718_data::LibraryData library;
    x52718_midi::ReceiveSelectedProgramProcess receive(selection, library);
    x52718_midi::WriteSelectedProgramProcess write(selection, library);
    for (auto* process : std::initializer_list<midi::MidiCommunicationProcess*> { &receive, &write })
    {
        SCOPED_TRACE(process->getTitle());
        auto trace = traceProgress(*instrument, *process);
        ASSERT_EQ(trace.result, MidiCommunicationError::NoError);
        trace.expectOne(Request::identity, 0.0f);
        trace.expectPhase(process == &receive ? Request::programDump : Request::programWrite, 3, 0.0f, 3);
        // Three selected programs show 0, 0 and 1/3, and the process ends at 2/3.
        trace.check(2.0f / 3.0f);
    }
}

TEST_F(ProcessTest, CancelEndsTheTransferAfterTheRequestInFlight)
{
    const x52718_data::LibraryData untouched;

    // Receive Library: during the last program, during the global data, during an octave.
    struct LibraryCase
    {
        Request held;
        int nth;
        Request notAskedFor;
    };
    // Each case: the request held during Cancel, which one of its kind, and the next request that
    // must never go out.
    const LibraryCase libraryCases[] = {
        { Request::programDump, 200, Request::globalDump },
        { Request::globalDump, 1, Request::scaleDump },
        { Request::octaveDump, 4, Request::none },
    };
    for (const auto& c : libraryCases)
    {
        SCOPED_TRACE("request " + juce::String((int) c.held) + " number " + juce::String(c.nth));
        instrument->clearLog();
        x52718_data::LibraryData library;
        x52718_midi::ReceiveLibraryProcess process(library);
        EXPECT_EQ(runCancellingAt(*instrument, process, c.held, c.nth), MidiCommunicationError::Canceled);
        expectCancelled(process);
        // The request in flight is the last one of its kind: exactly `nth` went out.
        EXPECT_EQ(received(c.held).size(), (size_t) c.nth);
        if (c.notAskedFor != Request::none)
        {
            EXPECT_EQ(received(c.notAskedFor).size(), 0u);
        }
        // Program 199 is stored in every case, even when Cancel came during its own request, which
        // was allowed to complete.
        EXPECT_EQ(binaryOf(library.programData[199]), instrument->getProgram(199));
        if (c.held == Request::octaveDump)
        {
            // During the fourth octave, octaves 0 to 3 are stored (the one in flight completes)
            // and 4 and 5 stay untouched.
            for (int n = 0; n < 6; ++n)
                EXPECT_EQ(binaryOf(library.tuneOctData[(size_t) n]),
                          n < 4 ? instrument->getOctave(n) : binaryOf(untouched.tuneOctData[(size_t) n]))
                    << "octave " << n;
        }
    }

    const std::vector<unsigned int> selection { 10, 11, 12, 13, 14 };
    instrument->clearLog();
    {
        x52718_data::LibraryData destination;
        x52718_midi::ReceiveSelectedProgramProcess process(selection, destination);
        EXPECT_EQ(runCancellingAt(*instrument, process, Request::programDump, 3), MidiCommunicationError::Canceled);
        expectCancelled(process);
        // Cancel at the third selected program: 10, 11 and 12 are asked for, 12 is stored and 13
        // stays untouched.
        EXPECT_EQ(requestedNumbers(received(Request::programDump)), (std::vector<int>{ 10, 11, 12 }));
        EXPECT_EQ(binaryOf(destination.programData[12]), instrument->getProgram(12));
        EXPECT_EQ(binaryOf(destination.programData[13]), binaryOf(untouched.programData[13]));
    }

    instrument->clearLog();
    x52718_data::LibraryData source;
    for (unsigned n : selection)
        setBinary(source.programData[n], pattern(448, 300 + (int) n));
    const auto program13Before = instrument->getProgram(13);
    x52718_midi::WriteSelectedProgramProcess process(selection, source);
    EXPECT_EQ(runCancellingAt(*instrument, process, Request::programWrite, 3), MidiCommunicationError::Canceled);
    expectCancelled(process);
    EXPECT_EQ(requestedNumbers(received(Request::programWrite)), (std::vector<int>{ 10, 11, 12 }));
    // The write in flight completes: program 12 holds its new bytes and 13 its old ones.
    EXPECT_EQ(instrument->getProgram(12), pattern(448, 312));
    EXPECT_EQ(instrument->getProgram(13), program13Before);
}

TEST_F(ProcessTest, AnEmptySelectionRunsOnlyTheIdentityExchange)
{
    const std::vector<unsigned int> none;
    x52718_data::LibraryData library;
    for (const bool cancelled : { false, true })
    {
        x52718_midi::ReceiveSelectedProgramProcess receive(none, library);
        x52718_midi::WriteSelectedProgramProcess write(none, library);
        for (auto* process : std::initializer_list<midi::MidiCommunicationProcess*> { &receive, &write })
        {
            SCOPED_TRACE(process->getTitle() + (cancelled ? ", cancelled" : ""));
            instrument->clearLog();
            // Even when cancelled before the start, the identity request still goes out, and
            // nothing else does.
            EXPECT_EQ(run(*process, {}, cancelled), cancelled ? MidiCommunicationError::Canceled : MidiCommunicationError::NoError);
            EXPECT_EQ(instrument->getReceivedCount(), 1u);
            EXPECT_EQ(received(Request::identity).size(), 1u);
            if (cancelled)
                expectCancelled(*process);
        }
    }
}

TEST_F(ProcessTest, WriteLibraryFailuresLeaveTheRestUnwritten)
{
    x52718_data::LibraryData library;
    for (int n = 0; n < 200; ++n)
        setBinary(library.programData[(size_t) n], pattern(448, 700 + n));
    library.favoriteData.programNumbers = { 1, 2, 3, 4, 5, 6, 7, 8 };
    const auto programBefore = instrument->getProgram(0);

    struct Case
    {
        const char* name;
        std::function<void()> breakInstrument;
        int expected;
        size_t programWrites;
    };
    const Case cases[] = {
        // Only the silent instrument's wait runs out: the others answer in patient time.
        { "switched off",
          [&] {
              // Only this case shortens the waits; the loop sets patient timeouts again after each
              // case.
              instrument->setSilent(true);
              x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
          },
          MidiCommunicationError::Timeout, 0 },
        { "another model", [&] { instrument->setMemberCode(3); }, MidiCommunicationError::TargetDevice, 0 },
        { "global data refused",
          [&] { instrument->addFault({ Request::globalWrite, -1, 1, Action::nak, 0 }); },
          MidiCommunicationError::ReceiveNakOnWrite, 200 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        instrument->clearLog();
        c.breakInstrument();
        // Read after breaking the instrument, so the check sees whether the process itself changed
        // the global data.
        const auto globalBefore = instrument->getGlobalData();
        x52718_midi::WriteLibraryProcess process(library);
        EXPECT_EQ(run(process), c.expected);
        expectReported(process, c.expected);
        EXPECT_EQ(received(Request::programWrite).size(), c.programWrites);
        // Program 0 changes only where programs were written: the refused-global case writes all
        // 200 first.
        EXPECT_EQ(instrument->getProgram(0), c.programWrites > 0 ? pattern(448, 700) : programBefore);
        EXPECT_EQ(instrument->getGlobalData(), globalBefore);
        EXPECT_EQ(received(Request::scaleWrite).size(), 0u);
        EXPECT_EQ(received(Request::octaveWrite).size(), 0u);

        // Each case undoes its fault, so the next one starts from an instrument that works.
        instrument->setSilent(false);
        instrument->setMemberCode(0);
        instrument->clearFaults();
        x52718_midi::MidiCommunicationTimeouts::set(patientTimeouts());
    }
}

TEST(ProcessNotices, ProgressIsAnnouncedAtMostOnceAFrameAndATextAtOnceWithTheLatestProgress)
{
    // A process with no work, used only to drive setProgress and setStatusText directly.
    struct Quiet : midi::MidiCommunicationProcess
    {
        int execute() override { return 0; }
        bool isSucceeded(int code) override { return code == 0; }
        juce::String getTitle() override { return {}; }
        bool isCancellable() override { return false; }
    } process;
    struct Watcher : midi::MidiCommunicationProcessObserver
    {
        explicit Watcher(midi::MidiCommunicationProcess& watched) : process(watched) {}
        void midiCommunicationProcessChanged() override
        {
            ++notices;
            shown = process.getProgress();
        }
        midi::MidiCommunicationProcess& process;
        int notices = 0;
        float shown = -1.0f;
    } watcher(process);
    process.addListener(&watcher);

    // Each notice is delivered before the next change, as a message thread with time to spare
    // would: without a limit every change would wake it.
    const auto start = juce::Time::getMillisecondCounter();
    for (int n = 0; n < 200; ++n)
    {
        process.setProgress((float) n / 200.0f);
        process.handleUpdateNowIfNeeded();
    }
    // Frames elapsed, with integer division; if the loop takes under a frame, frames is 0 and at
    // most 2 notices pass.
    const auto frames = (int) ((juce::Time::getMillisecondCounter() - start) / midi::MidiCommunicationProcess::progressNoticeIntervalMs);
    EXPECT_GE(watcher.notices, 1);
    EXPECT_LE(watcher.notices, frames + 2);

    process.setStatusText("done");
    process.handleUpdateNowIfNeeded();
    // The status change sends a notice at once, and it shows 199/200, the latest progress, even
    // though that change had been held back.
    EXPECT_EQ(watcher.shown, 199.0f / 200.0f);
    process.removeListener(&watcher);
}

// The scale and octave processes, against the instrument of ProcessTest.
template <typename Kind>
class TuneProcessTest : public ProcessTest
{
};
// Each test below runs once for each kind in TuneKinds.
TYPED_TEST_SUITE(TuneProcessTest, TuneKinds);

TYPED_TEST(TuneProcessTest, OneTuningMovesEitherWayAndAFailureLeavesTheRecord)
{
    constexpr auto kind = TypeParam::value;
    using Tunings = InstrumentTunings<kind>;
    auto& device = *this->instrument;
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());

    x52718_midi::TuneRecord<kind> tuning;
    // Must survive the receive, which replaces only the tuning's bytes.
    tuning.information.programmer = "kept";
    {
        x52718_midi::ReceiveTuneProcess<kind> process(2, tuning);
        ASSERT_EQ(run(process), MidiCommunicationError::NoError);
        EXPECT_FALSE(process.isCancellable());
    }
    x52718_midi::TuneRecord<kind> expected;
    setBinary(expected, Tunings::stored(device, 2));
    EXPECT_EQ(binaryOf(tuning), binaryOf(expected));
    // The md5 matches that of a record given the stored bytes through setBinary.
    EXPECT_EQ(tuning.md5, expected.md5);
    EXPECT_EQ(tuning.information.programmer, "kept");

    setBinary(tuning, pattern(Tunings::size, 77, true));
    {
        x52718_midi::TransmitTuneProcess<kind> process(5, tuning);
        ASSERT_EQ(run(process), MidiCommunicationError::NoError);
        EXPECT_FALSE(process.isCancellable());
    }
    EXPECT_EQ(Tunings::stored(device, 5), pattern(Tunings::size, 77, true));

    const auto before = binaryOf(tuning);
    // A refusal of the dump leaves the record's bytes as they were.
    device.addFault({ Tunings::dump, 5, 1, Action::nak, 0 });
    x52718_midi::ReceiveTuneProcess<kind> refused(5, tuning);
    EXPECT_EQ(run(refused), MidiCommunicationError::ReceiveNakOnReceive);
    expectReported(refused, MidiCommunicationError::ReceiveNakOnReceive);
    EXPECT_EQ(binaryOf(tuning), before);

    // No retry: one write, then the wait runs out.
    device.addFault({ Tunings::write, 0, 1, Action::silence, 0 });
    this->instrument->clearLog();
    x52718_midi::TransmitTuneProcess<kind> unanswered(0, tuning);
    EXPECT_EQ(run(unanswered), MidiCommunicationError::Timeout);
    expectReported(unanswered, MidiCommunicationError::Timeout);
    // One identity request and one write: a tuning write is not retried.
    EXPECT_EQ(this->received(Request::identity).size(), 1u);
    EXPECT_EQ(this->received(Tunings::write).size(), 1u);
}

TYPED_TEST(TuneProcessTest, ProgressStaysAtZeroThroughTheOneExchange)
{
    constexpr auto kind = TypeParam::value;
    using Tunings = InstrumentTunings<kind>;
    x52718_midi::TuneRecord<kind> tuning;
    x52718_midi::ReceiveTuneProcess<kind> receive(4, tuning);
    x52718_midi::TransmitTuneProcess<kind> write(4, tuning);
    const std::pair<midi::MidiCommunicationProcess*, Request> processes[] = {
        { &receive, Tunings::dump },
        { &write, Tunings::write },
    };
    for (const auto& [process, request] : processes)
    {
        SCOPED_TRACE(process->getTitle());
        auto trace = traceProgress(*this->instrument, *process);
        ASSERT_EQ(trace.result, MidiCommunicationError::NoError);
        trace.expectOne(Request::identity, 0.0f);
        trace.expectOne(request, 0.0f);
        // A single exchange: progress shows 0 at both requests and still 0 at the end.
        trace.check(0.0f);
    }
}

TYPED_TEST(TuneProcessTest, TitlesStatusTextsAndTheLiveThreadNameTheKind)
{
    constexpr auto kind = TypeParam::value;
    using x52718_midi::forKind;
    struct Idle : juce::Thread
    {
        Idle() : juce::Thread("live sender") {}
        void run() override {}
    } sender;
    x52718_midi::TuneRecord<kind> tuning;
    x52718_midi::ReceiveTuneProcess<kind> receive(1, tuning);
    x52718_midi::TransmitTuneProcess<kind> write(1, tuning);
    x52718_midi::TransmitCurrentTuneProcess<kind> live(sender, tuning);
    struct Case
    {
        midi::MidiCommunicationProcess* process;
        const char* titleKey;
        const char* statusKey;
    };
    // Each case pairs a scale key with an octave key through forKind, for receive, write and the
    // live send.
    const Case cases[] = {
        { &receive, forKind<kind>("ConnectionReceiveTuneScaleTitle", "ConnectionReceiveTuneOctTitle"),
          forKind<kind>("CommunicationProcessReceiveSelectedScale", "CommunicationProcessReceiveSelectedOctave") },
        { &write, forKind<kind>("ConnectionWriteTuneScaleTitle", "ConnectionWriteTuneOctTitle"),
          forKind<kind>("CommunicationProcessWriteSelectedScale", "CommunicationProcessWriteSelectedOctave") },
        { &live, forKind<kind>("ConnectionTransmitCurrentTuneScaleTitle", "ConnectionTransmitCurrentTuneOctTitle"),
          forKind<kind>("CommunicationProcessTransmitCurrentTuneScale", "CommunicationProcessTransmitCurrentTuneOct") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.titleKey);
        // Asserted so the comparison below cannot pass on two empty strings.
        ASSERT_TRUE(CQVWResource::getString(c.titleKey).isNotEmpty());
        EXPECT_EQ(c.process->getTitle(), CQVWResource::getString(c.titleKey));
        EXPECT_FALSE(c.process->isCancellable());
        ASSERT_EQ(run(*c.process), MidiCommunicationError::NoError);
        EXPECT_EQ(c.process->getStatusText(), CQVWResource::getString(c.statusKey));
        EXPECT_TRUE(c.process->getStatusText().isNotEmpty());
    }

    std::mutex exchangeLock;
    // The transmitter's thread name is checked without starting it; `exchangeLock` only has to
    // exist for its constructor.
    const x52718_midi::AsyncCurrentTuneTransmitter<kind> transmitter(exchangeLock);
    EXPECT_EQ(transmitter.getThreadName(), forKind<kind>("AsyncCurrentTuneScaleTransmitter", "AsyncCurrentTuneOctTransmitter"));
}
