#include "midi/AnswerLedger.h"
#include "midi/CurrentTuneTransmitter.h"
#include "midi/DeviceInquiry.h"
#include "midi/GlobalDataReceiver.h"
#include "midi/GlobalDataTransmitter.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ProgramDataReceiver.h"
#include "midi/ProgramDataTransmitter.h"
#include "midi/SysExMessages.h"
#include "midi/TuneDataReceiver.h"
#include "midi/TuneDataTransmitter.h"
#include "tests/support/InstrumentRig.h"
#include "tests/midi/MidiTestSupport.h"
#include "tests/midi/TuneKindTestSupport.h"
#include "tests/support/TestSupport.h"

#include <atomic>

using namespace proto_test;
using x52718_midi::AnalyzedInformation;
namespace SysEx = x52718_midi::SysEx;

namespace
{
CQVWMidi& portLayer()
{
    return midi::MidiDeviceManager::getInstance()->getMidi();
}

Bytes programBinary(const x52718_data::ProgramData& program)
{
    return Bytes(program.binary.begin(), program.binary.end());
}

template <typename Tuning>
Bytes tuningBytes(const Tuning& tuning)
{
    return Bytes(tuning.binary.begin(), tuning.binary.end());
}
} // namespace

class DeviceInquiryTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        x52718_midi::DeviceInquiry::setColourSchemeUpdater([this] {
            onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
            ++colourUpdates;
        });
    }

    void TearDown() override
    {
        // Colour notices this test posted and nobody waited for are delivered here, before the
        // next test of the process starts counting (messages arrive in the order posted).
        svtn_test::deliverPendingMessages();
        x52718_midi::DeviceInquiry::setColourSchemeUpdater({});
        InstrumentTest::TearDown();
    }

    std::atomic<int> colourUpdates { 0 };
    std::atomic<bool> onMessageThread { false };
};

TEST_F(DeviceInquiryTest, LearnsChannelVersionAndMemberCodeAndPostsTheColourScheme)
{
    instrument->setMemberCode(8);
    instrument->setGlobalChannel(5);
    instrument->setVersion({ 2, 3, 4, 5 });

    int result = -1;
    x52718_midi::DeviceInquiry inquiry(portLayer());
    // Run on a worker, as the processes do; the colour change must not need the message loop.
    juce::WaitableEvent done;
    juce::Thread::launch([&] {
        result = inquiry.inquire();
        done.signal();
    });
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return colourUpdates.load() == 1; }));
    ASSERT_TRUE(done.wait(2000));

    EXPECT_EQ(result, MidiCommunicationError::NoError);
    EXPECT_EQ(inquiry.getChannel(), 5);
    EXPECT_EQ(inquiry.version[0], 2);
    EXPECT_EQ(inquiry.version[1], 3);
    EXPECT_EQ(inquiry.version[2], 4);
    EXPECT_EQ(midi::MidiDeviceManager::getInstance()->getMemberCode(), 8);
    EXPECT_TRUE(onMessageThread.load());
    EXPECT_EQ(bytesOf(SysEx::identityRequest()), received(Request::identity).at(0));
}

TEST_F(DeviceInquiryTest, AnOtherMemberIsRefusedButStillRepaints)
{
    midi::MidiDeviceManager::getInstance()->setMemberCode(0);
    instrument->setMemberCode(1);
    instrument->setGlobalChannel(3);

    x52718_midi::DeviceInquiry inquiry(portLayer());
    EXPECT_EQ(inquiry.inquire(), MidiCommunicationError::TargetDevice);
    EXPECT_EQ(midi::MidiDeviceManager::getInstance()->getMemberCode(), 0);
    EXPECT_EQ(inquiry.getChannel(), 0);
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return colourUpdates.load() == 1; }));
}

TEST_F(DeviceInquiryTest, EachAnswerSetsTheMemberCodeAgain)
{
    // Member code 0 after an earlier 8 takes the dark artwork back; any other code leaves the
    // one learned before.
    struct Step
    {
        int answered;
        int expectedResult;
        int memberCodeAfter;
    };
    const Step steps[] = {
        { 8, MidiCommunicationError::NoError, 8 },
        { 0, MidiCommunicationError::NoError, 0 },
        { 8, MidiCommunicationError::NoError, 8 },
        { 2, MidiCommunicationError::TargetDevice, 8 },
        { 0, MidiCommunicationError::NoError, 0 },
        { 2, MidiCommunicationError::TargetDevice, 0 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE("answering member code " + juce::String(step.answered));
        instrument->setMemberCode(step.answered);
        x52718_midi::DeviceInquiry inquiry(portLayer());
        EXPECT_EQ(inquiry.inquire(), step.expectedResult);
        EXPECT_EQ(midi::MidiDeviceManager::getInstance()->getMemberCode(), step.memberCodeAfter);
    }
}

TEST_F(DeviceInquiryTest, AnotherFamilyIsRefusedWithoutRepainting)
{
    instrument->setFamilyCode((0x5E << 8) | 0x0A); // the family bytes swapped
    x52718_midi::DeviceInquiry inquiry(portLayer());
    EXPECT_EQ(inquiry.inquire(), MidiCommunicationError::TargetDevice);
    EXPECT_EQ(midi::MidiDeviceManager::getInstance()->getMemberCode(), -1);
    ASSERT_TRUE(svtn_test::deliverPendingMessages());
    EXPECT_EQ(colourUpdates.load(), 0);
}

TEST_F(DeviceInquiryTest, SilenceTimesOutAfterTheWaitNotBefore)
{
    // On the clock, as in the application.
    silenceEndsWaits.reset();
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    instrument->setSilent(true);
    x52718_midi::DeviceInquiry inquiry(portLayer());
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ(inquiry.inquire(), MidiCommunicationError::Timeout);
    EXPECT_GE((int) (juce::Time::getMillisecondCounter() - start), shortTimeoutMs);
}

TEST_F(DeviceInquiryTest, TheSilenceCheckEndsOnlyWaitsThatNoReplyCanEnd)
{
    // Each wait ends before the clock would have ended it: a wait that ran out shows as one that
    // lasted all of it.
    constexpr int waitMs = 60000;
    struct Case
    {
        const char* name;
        Fault fault;
        int expected;
        int minMs; // the wait lasts at least this long
    };
    const Case cases[] = {
        { "silent", { Request::identity, -1, 1, Action::silence, 0 }, MidiCommunicationError::Timeout, 0 },
        { "late within the wait", { Request::identity, -1, 1, Action::delay, 300 }, MidiCommunicationError::NoError, 300 },
        // Over as soon as the reply is known to come too late, not when the clock runs out.
        { "due after the wait", { Request::identity, -1, 1, Action::delay, 2 * waitMs }, MidiCommunicationError::Timeout, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        instrument->clearFaults();
        instrument->addFault(c.fault);
        auto timeouts = patientTimeouts();
        timeouts.identityReplyMs = waitMs;
        x52718_midi::MidiCommunicationTimeouts::set(timeouts);
        x52718_midi::DeviceInquiry inquiry(portLayer());
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_EQ(inquiry.inquire(), c.expected);
        const auto took = (int) (juce::Time::getMillisecondCounter() - start);
        EXPECT_GE(took, c.minMs);
        EXPECT_LT(took, waitMs) << "the wait ran out on the clock";
    }
}

TEST_F(InstrumentTest, ProgramReceiveSendsTheRequestAndKeepsTheDumpOfTheNumberAskedFor)
{
    instrument->setProgram(150, pattern(448, 150));
    instrument->setGlobalChannel(3);
    x52718_midi::ProgramDataReceiver receiver(portLayer(), 3);
    EXPECT_EQ(receiver.receive(150), MidiCommunicationError::NoError);
    EXPECT_EQ(programBinary(receiver.programData), pattern(448, 150));
    EXPECT_EQ(received(Request::programDump).at(0), (Bytes{ 0xF0, 0x7D, 0x33, 0x00, 0x0A, 0x5E, 0x1C, 0x16, 0x01, 0xF7 }));
}

TEST_F(InstrumentTest, StaleDumpsOfOtherNumbersAreSkippedNeverTaken)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    x52718_midi::ProgramDataReceiver receiver(portLayer(), 0);

    // A dump of program 3 arrives ahead of the answer: passed over, the right one is kept.
    instrument->addFault({ Request::programDump, 9, 1, Action::stale, 3 });
    EXPECT_EQ(receiver.receive(9), MidiCommunicationError::NoError);
    EXPECT_EQ(programBinary(receiver.programData), instrument->getProgram(9));

    // Only a dump of another number arrives: a timeout, not a shifted program.
    instrument->addFault({ Request::programDump, 10, 1, Action::silence, 0 });
    instrument->addFault({ Request::programDump, 10, 1, Action::stale, 11 });
    EXPECT_EQ(receiver.receive(10), MidiCommunicationError::Timeout);
    EXPECT_EQ(programBinary(receiver.programData), instrument->getProgram(9));
}

TEST_F(InstrumentTest, FaultsMapToTheirCodesOnReceiveAndOnWrite)
{
    x52718_data::ProgramData program;
    enum class Task
    {
        programReceive,
        programWrite,
        globalReceive
    };
    struct Case
    {
        Fault fault;
        Task task;
        int expected;
    };
    const Case cases[] = {
        { { Request::programDump, -1, 1, Action::nak, 0 }, Task::programReceive, MidiCommunicationError::ReceiveNakOnReceive },
        { { Request::programWrite, -1, 1, Action::nak, 0 }, Task::programWrite, MidiCommunicationError::ReceiveNakOnWrite },
        { { Request::programDump, -1, 1, Action::truncate, 521 }, Task::programReceive, MidiCommunicationError::MessageBroken },
        { { Request::programDump, -1, 1, Action::silence, 0 }, Task::programReceive, MidiCommunicationError::Timeout },
        { { Request::programWrite, -1, 1, Action::silence, 0 }, Task::programWrite, MidiCommunicationError::Timeout },
        // A reply far behind the wait (it lands in a later case, which asks for no program).
        { { Request::programDump, -1, 1, Action::delay, shortTimeoutMs * 2 }, Task::programReceive, MidiCommunicationError::Timeout },
        // The same Nak while waiting for the global data.
        { { Request::globalDump, -1, 1, Action::nak, 0 }, Task::globalReceive, MidiCommunicationError::ReceiveNakOnReceive },
        { { Request::globalDump, -1, 1, Action::truncate, 117 }, Task::globalReceive, MidiCommunicationError::MessageBroken },
    };
    for (const auto& c : cases)
    {
        instrument->clearFaults();
        instrument->addFault(c.fault);
        // Only a case whose answer never comes in time waits for the wait to run out.
        const bool unanswered = c.fault.action == Action::silence || c.fault.action == Action::delay;
        x52718_midi::MidiCommunicationTimeouts::set(unanswered ? shortTimeouts() : patientTimeouts());
        SCOPED_TRACE("case " + juce::String((int) (&c - cases)));
        switch (c.task)
        {
            case Task::programReceive:
                EXPECT_EQ(x52718_midi::ProgramDataReceiver(portLayer(), 0).receive(12), c.expected);
                break;
            case Task::programWrite:
                EXPECT_EQ(x52718_midi::ProgramDataTransmitter(portLayer(), 0).transmit(12, program), c.expected);
                break;
            case Task::globalReceive:
                EXPECT_EQ(x52718_midi::GlobalDataReceiver(portLayer(), 0).receive(), c.expected);
                break;
        }
    }
}

TEST_F(InstrumentTest, ABrokenDumpEndsTheWaitForAWriteAcknowledgement)
{
    // The instrument gives no acknowledgement; a cut-off program dump arrives instead.
    instrument->addFault({ Request::programWrite, -1, 1, Action::silence, 0 });
    const auto cutOff = [] {
        auto dump = bytesOf(SysEx::programDataDump(0, 2654, 12, juce::MemoryBlock(448, true)));
        dump.resize(300);
        dump.back() = 0xF7;
        return dump;
    }();
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) == Request::programWrite)
            instrument->sendMessage(cutOff);
    });
    x52718_data::ProgramData program;
    EXPECT_EQ(x52718_midi::ProgramDataTransmitter(portLayer(), 0).transmit(12, program), MidiCommunicationError::MessageBroken);
}

TEST_F(InstrumentTest, SplitRepliesAndInterleavedRealTimeBytesStillGiveWholeDumps)
{
    instrument->setSplitOffsets({ 1, 7, 100, 300, 521 });
    instrument->setRealtimeInterleave(0xF8, 13);
    instrument->setNoteInterleave(true);
    x52718_midi::ProgramDataReceiver receiver(portLayer(), 0);
    for (int n : { 0, 77, 199 })
    {
        ASSERT_EQ(receiver.receive(n), MidiCommunicationError::NoError);
        EXPECT_EQ(programBinary(receiver.programData), instrument->getProgram(n));
    }
    x52718_midi::GlobalDataReceiver globalReceiver(portLayer(), 0);
    ASSERT_EQ(globalReceiver.receive(), MidiCommunicationError::NoError);
    EXPECT_EQ(bytesOf(globalReceiver.globalData), instrument->getGlobalData());
}

TEST_F(InstrumentTest, WritesReachTheInstrumentsMemory)
{
    x52718_data::ProgramData program;
    program.setBinary(juce::MemoryBlock(pattern(448, 8).data(), 448));
    x52718_midi::ProgramDataTransmitter programTransmitter(portLayer(), 0);
    EXPECT_EQ(programTransmitter.transmit(199, program), MidiCommunicationError::NoError);
    EXPECT_EQ(instrument->getProgram(199), pattern(448, 8));

    const auto global = pattern(96, 6);
    x52718_midi::GlobalDataTransmitter globalTransmitter(portLayer(), 0);
    EXPECT_EQ(globalTransmitter.transmit(juce::MemoryBlock(global.data(), global.size())), MidiCommunicationError::NoError);
    EXPECT_EQ(received(Request::globalWrite).at(0).size(), 118u);
    EXPECT_EQ(instrument->getGlobalData(), global);
}

TEST_F(InstrumentTest, AWaitForOneKindDropsEverythingElseAheadOfIt)
{
    x52718_midi::DeviceInquiry inquiry(portLayer());
    instrument->sendMessage(bytesOf(SysEx::shortMessage(0, 2654, SysEx::Ack)));
    instrument->sendMessage(bytesOf(SysEx::programDataDump(0, 2654, 4, juce::MemoryBlock(448, true))));
    instrument->sendMessage({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x7D, 0x5E, 0x0A, 0x00, 0x00, 1, 0, 0, 0, 0xF7 });
    ASSERT_TRUE(instrument->waitUntilIdle(10000));

    AnalyzedInformation result;
    inquiry.waitForAnalyzedInformation(result, { AnalyzedInformation::DeviceInquiryReply }, 10000);
    EXPECT_EQ(result.kind, AnalyzedInformation::DeviceInquiryReply);
    inquiry.waitForAnalyzedInformation(result, { AnalyzedInformation::Ack, AnalyzedInformation::ProgramDataDump }, 0);
    EXPECT_EQ(result.kind, AnalyzedInformation::None);
}

// The scale and octave tasks, each with its slots holding tunings of their own.
template <typename Kind>
class TuneTaskTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        using Tunings = InstrumentTunings<Kind::value>;
        for (int n = 0; n < 6; ++n)
            Tunings::store(*instrument, n, pattern(Tunings::size, 40 + n, true));
    }
};
TYPED_TEST_SUITE(TuneTaskTest, TuneKinds);

TYPED_TEST(TuneTaskTest, StaleDumpsOfOtherSlotsAreSkippedNeverTaken)
{
    constexpr auto kind = TypeParam::value;
    using Tunings = InstrumentTunings<kind>;
    auto& device = *this->instrument;
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    x52718_midi::TuneDataReceiver<kind> receiver(portLayer(), 0);

    // A dump of slot 1 arrives ahead of the answer: passed over, the right one is kept.
    device.addFault({ Tunings::dump, 2, 1, Action::stale, 1 });
    EXPECT_EQ(receiver.receive(2), MidiCommunicationError::NoError);
    EXPECT_EQ(tuningBytes(receiver.tuning), Tunings::stored(device, 2));

    // Only a dump of another slot arrives: a timeout, not a tuning from the wrong slot.
    device.addFault({ Tunings::dump, 3, 1, Action::silence, 0 });
    device.addFault({ Tunings::dump, 3, 1, Action::stale, 4 });
    EXPECT_EQ(receiver.receive(3), MidiCommunicationError::Timeout);
    EXPECT_EQ(tuningBytes(receiver.tuning), Tunings::stored(device, 2));
}

TYPED_TEST(TuneTaskTest, ARepliedDumpQueuedBeforeTheRequestCannotAnswerIt)
{
    constexpr auto kind = TypeParam::value;
    using Tunings = InstrumentTunings<kind>;
    auto& device = *this->instrument;
    x52718_midi::TuneDataReceiver<kind> receiver(portLayer(), 0);
    // An unasked dump of the very slot arrives before the request is sent.
    const auto oldTuning = Tunings::stored(device, 4);
    Tunings::store(device, 4, pattern(Tunings::size, 99, true));
    // It has gone through the application's port layer before the request leaves.
    svtn_test::RecordingMidiListener heard;
    portLayer().addListener(&heard);
    const auto dump = x52718_midi::forKind<kind>(&SysEx::tuneScaleDataDump, &SysEx::tuneOctDataDump);
    device.sendMessage(bytesOf(dump(0, 2654, 4, juce::MemoryBlock(oldTuning.data(), oldTuning.size()))));
    const bool arrived = heard.waitFor(svtn_test::RecordingMidiListener::Event::sysEx, 1);
    portLayer().removeListener(&heard);
    ASSERT_TRUE(arrived);

    EXPECT_EQ(receiver.receive(4), MidiCommunicationError::NoError);
    EXPECT_EQ(tuningBytes(receiver.tuning), pattern(Tunings::size, 99, true));
}

TYPED_TEST(TuneTaskTest, FaultsMapToTheirCodesOnReceiveAndOnWrite)
{
    constexpr auto kind = TypeParam::value;
    using Tunings = InstrumentTunings<kind>;
    const x52718_midi::TuneRecord<kind> tuning;
    enum class Task
    {
        receive,
        write,
        editBufferWrite
    };
    struct Case
    {
        Fault fault;
        Task task;
        int expected;
    };
    // A dump two data bytes short, still closed by its end byte.
    const int cutShort = (int) Tunings::size + 7;
    const Case cases[] = {
        { { Tunings::dump, -1, 1, Action::nak, 0 }, Task::receive, MidiCommunicationError::ReceiveNakOnReceive },
        { { Tunings::dump, -1, 1, Action::truncate, cutShort }, Task::receive, MidiCommunicationError::MessageBroken },
        { { Tunings::dump, -1, 1, Action::silence, 0 }, Task::receive, MidiCommunicationError::Timeout },
        { { Tunings::write, -1, 1, Action::nak, 0 }, Task::write, MidiCommunicationError::ReceiveNakOnWrite },
        { { Tunings::write, -1, 1, Action::silence, 0 }, Task::write, MidiCommunicationError::Timeout },
        { { Tunings::write, -1, 1, Action::nak, 0 }, Task::editBufferWrite, MidiCommunicationError::ReceiveNakOnWrite },
        { { Tunings::write, -1, 1, Action::silence, 0 }, Task::editBufferWrite, MidiCommunicationError::Timeout },
    };
    for (const auto& c : cases)
    {
        this->instrument->clearFaults();
        this->instrument->addFault(c.fault);
        x52718_midi::MidiCommunicationTimeouts::set(c.fault.action == Action::silence ? shortTimeouts() : patientTimeouts());
        SCOPED_TRACE("case " + juce::String((int) (&c - cases)));
        const uint8_t slot = 3;
        switch (c.task)
        {
            case Task::receive:
                EXPECT_EQ(x52718_midi::TuneDataReceiver<kind>(portLayer(), 0).receive(3), c.expected);
                break;
            case Task::write:
                EXPECT_EQ(x52718_midi::TuneDataTransmitter<kind>(portLayer(), 0).transmit(slot, tuning), c.expected);
                break;
            case Task::editBufferWrite:
                EXPECT_EQ(x52718_midi::CurrentTuneTransmitter<kind>(portLayer(), 0).transmit(tuning), c.expected);
                break;
        }
    }
}

TYPED_TEST(TuneTaskTest, WritesReachTheSlotOrTheEditBufferSevenBitsAByte)
{
    constexpr auto kind = TypeParam::value;
    using Tunings = InstrumentTunings<kind>;
    auto& device = *this->instrument;
    const auto sevenBits = [](Bytes bytes) {
        for (auto& b : bytes)
            b &= 0x7F;
        return bytes;
    };

    x52718_midi::TuneRecord<kind> tuning;
    tuning.setBinary(juce::MemoryBlock(pattern(Tunings::size, 4).data(), Tunings::size));
    const uint8_t slot = 2;
    EXPECT_EQ(x52718_midi::TuneDataTransmitter<kind>(portLayer(), 0).transmit(slot, tuning), MidiCommunicationError::NoError);
    const auto sent = this->received(Tunings::write).at(0);
    ASSERT_EQ(sent.size(), Tunings::size + 9);
    EXPECT_EQ(sent[7], 2);
    EXPECT_EQ(Tunings::stored(device, 2), sevenBits(pattern(Tunings::size, 4)));

    // The edit buffer is index 7F; no slot changes.
    tuning.setBinary(juce::MemoryBlock(pattern(Tunings::size, 5).data(), Tunings::size));
    EXPECT_EQ(x52718_midi::CurrentTuneTransmitter<kind>(portLayer(), 0).transmit(tuning), MidiCommunicationError::NoError);
    EXPECT_EQ(this->received(Tunings::write).at(1)[7], 0x7F);
    EXPECT_EQ(Tunings::editBuffer(device), sevenBits(pattern(Tunings::size, 5)));
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(Tunings::stored(device, n), n == 2 ? sevenBits(pattern(Tunings::size, 4)) : pattern(Tunings::size, 40 + n, true))
            << "slot " << n;
}

// A second device shares the instrument's input, as behind a MIDI merger or a thru chain: its
// messages arrive among the instrument's replies, on the same port.
class SharedLineTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        backend = std::dynamic_pointer_cast<platform::VirtualMidiBackend>(platform::MidiBackend::getCurrent());
        ASSERT_NE(backend, nullptr);
        const int source = backend->getSourceNames().indexOf(midi::MidiDeviceManager::getInstance()->getPreferredInputName());
        ASSERT_GE(source, 0);
        second = std::make_unique<svtn_test::SimulatedInstrument>(
            [line = backend, source](const uint8_t* data, size_t size) { line->deliver(source, data, (int) size); });
        // A wait ends early only once both devices stay silent.
        silenceEndsWaits = std::make_unique<SilenceEndsWaits>(std::vector { instrument.get(), second.get() }, backend);
    }

    void TearDown() override
    {
        silenceEndsWaits.reset();
        second.reset();
        InstrumentTest::TearDown();
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<svtn_test::SimulatedInstrument> second;
};

// Calls a function with every system-exclusive message the port layer delivers.
class DeliveredMessages : public CQVWMidiListener
{
public:
    explicit DeliveredMessages(std::function<void(const Bytes&)> onMessage)
        : handler(std::move(onMessage))
    {
        portLayer().addListener(this);
    }
    ~DeliveredMessages() override { portLayer().removeListener(this); }

    void sysExReceived(CQVWMidi*, const CQVWMidiMessage& message) override
    {
        ++count;
        handler(Bytes(message.getData(), message.getData() + message.getLength()));
    }

    std::atomic<int> count { 0 };

private:
    std::function<void(const Bytes&)> handler;
};

TEST_F(SharedLineTest, OnlyTheIdentifiedInstrumentsReplyToTheRequestAnswersIt)
{
    constexpr int channel = 2;
    instrument->setGlobalChannel(channel);
    instrument->setProgram(9, pattern(448, 9));
    const auto otherGlobal = pattern(96, 77);
    const Bytes otherMakersIdentity { 0xF0, 0x7E, channel, 0x06, 0x02, 0x41, 0x10, 0x20, 0x00, 0x00, 1, 0, 0, 0, 0xF7 };

    enum class Task
    {
        identity,
        globalReceive,
        programReceive, // program 9
        programWrite    // program 12
    };
    const auto requestOf = [](Task task) {
        switch (task)
        {
            case Task::identity: return Request::identity;
            case Task::globalReceive: return Request::globalDump;
            case Task::programReceive: return Request::programDump;
            case Task::programWrite: return Request::programWrite;
        }
        return Request::none;
    };
    struct Row
    {
        const char* name;
        Task task;
        // The second device's messages: those that arrive ahead of the instrument's answer (once
        // the request is on its way, before the instrument has heard it; or, with
        // beforeTheRequest, after the task was made and before it sends its request), and one
        // that follows the instrument's answer.
        std::vector<Bytes> before;
        bool beforeTheRequest;
        Bytes after;
        // The second device is a sorvatone on the instrument's channel that hears the requests.
        bool secondSorvatoneOnTheChannel;
        // Whether the instrument refuses the write.
        bool instrumentRefuses;
        int expected;
        // The second sorvatone's identity reply is the instrument's, byte for byte: a repeat.
        bool sameIdentity = false;
    };
    const Row rows[] = {
        { "another channel", Task::globalReceive, { bytesOf(SysEx::globalDataDump(channel + 1, 2654, juce::MemoryBlock(otherGlobal.data(), otherGlobal.size()))) }, false, {}, false, false, MidiCommunicationError::NoError },
        { "another maker first", Task::identity, { otherMakersIdentity }, false, {}, false, false, MidiCommunicationError::NoError },
        { "another maker second", Task::identity, {}, false, otherMakersIdentity, false, false, MidiCommunicationError::NoError },
        { "two sorvatones on one channel", Task::identity, {}, false, {}, true, false, MidiCommunicationError::TwoInstruments },
        { "one identity reply twice", Task::identity, {}, false, {}, true, false, MidiCommunicationError::NoError, true },
        { "a dump of another number", Task::programReceive, { bytesOf(SysEx::programDataDump(channel, 2654, 3, juce::MemoryBlock(pattern(448, 3).data(), 448))) }, false, {}, false, false, MidiCommunicationError::NoError },
        { "an early Ack", Task::programWrite, { bytesOf(SysEx::shortMessage(channel, 2654, SysEx::Ack)) }, true, {}, false, true, MidiCommunicationError::ReceiveNakOnWrite },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        midi::MidiDeviceManager::getInstance()->setMemberCode(-1);
        instrument->clearFaults();
        if (row.instrumentRefuses)
            instrument->addFault({ Request::programWrite, -1, 1, Action::nak, 0 });
        second->setGlobalChannel(channel);
        second->setVersion(row.sameIdentity ? Bytes { 0x01, 0x00, 0x00, 0x00 } : Bytes { 0x01, 0x02, 0x00, 0x00 });

        std::atomic<bool> afterSent { false };
        DeliveredMessages delivered([&](const Bytes& message) {
            // The instrument's identity reply has arrived: the second device's follows it.
            const bool instrumentsIdentity = message.size() == 15 && message[1] == 0x7E && message[5] == 0x7D;
            if (! row.after.empty() && instrumentsIdentity && ! afterSent.exchange(true))
                second->sendMessage(row.after);
        });
        // Sends the second device's messages that come ahead of the answer, and waits until the
        // port layer has delivered them.
        const auto sendAhead = [&] {
            const int expectedCount = delivered.count + (int) row.before.size();
            for (const auto& stray : row.before)
                second->sendMessage(stray);
            holdUntil([&] { return delivered.count >= expectedCount; });
        };
        WireTap tap(*instrument, [&](const Bytes& message) {
            if (row.secondSorvatoneOnTheChannel)
            {
                // Its reply is whole on the line before the instrument hears the request, as a
                // merger passes whole messages: two replies written at once would interleave.
                const int before = delivered.count;
                second->receiveBytes(message.data(), message.size());
                holdUntil([&] { return delivered.count > before; });
            }
            if (svtn_test::SimulatedInstrument::classify(message) == requestOf(row.task) && ! row.beforeTheRequest)
                sendAhead();
        });

        int result = -1;
        switch (row.task)
        {
            case Task::identity:
            {
                // The first sorvatone's reply is taken at once; a second on its channel is the
                // exchange's ledger's to find, once it has come.
                x52718_midi::AnswerLedger ledger(portLayer());
                x52718_midi::DeviceInquiry inquiry(portLayer());
                inquiry.keepAnswersIn(&ledger);
                result = inquiry.inquire();
                const bool found = result == MidiCommunicationError::NoError;
                EXPECT_EQ(inquiry.getChannel(), found ? channel : 0);
                EXPECT_EQ(midi::MidiDeviceManager::getInstance()->getMemberCode(), found ? 0 : -1);
                ledger.setChannel(inquiry.getChannel());
                // Whatever the second device answers is on the line before the ledger is asked.
                ASSERT_TRUE(second->waitUntilIdle(10000));
                ASSERT_TRUE(settle());
                if (found && ledger.secondAnswerHeard())
                    result = MidiCommunicationError::TwoInstruments;
                break;
            }
            case Task::globalReceive:
            {
                x52718_midi::GlobalDataReceiver receiver(portLayer(), channel);
                result = receiver.receive();
                EXPECT_EQ(bytesOf(receiver.globalData), instrument->getGlobalData());
                break;
            }
            case Task::programReceive:
            {
                x52718_midi::ProgramDataReceiver receiver(portLayer(), channel);
                result = receiver.receive(9);
                EXPECT_EQ(programBinary(receiver.programData), pattern(448, 9));
                break;
            }
            case Task::programWrite:
            {
                x52718_midi::ProgramDataTransmitter transmitter(portLayer(), channel);
                if (row.beforeTheRequest)
                    sendAhead();
                result = transmitter.transmit(12, x52718_data::ProgramData());
                break;
            }
        }
        EXPECT_EQ(result, row.expected);
        // Whatever the second device still sends goes to no later row.
        ASSERT_TRUE(settle());
        EXPECT_TRUE(second->waitUntilIdle(10000));
    }
}
