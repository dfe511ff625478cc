#include "data/CQVWResource.h"
#include "base/ModalDialogState.h"
#include "ui/dialogs/DialogWithNoCloseButton.h"
#include "ui/dialogs/MidiCommunicationDialog.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveTuneOctProcess.h"
#include "midi/SysExMessages.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/support/InstrumentRig.h"
#include "tests/support/CommunicationDialogOnScreen.h"
#include "tests/support/TestSupport.h"

#include <atomic>
#include <functional>
#include <future>

using namespace proto_test;
using x52718_midi::MidiCommunicationManager;

namespace
{

x52718_data::ProgramData numberedProgram(int number)
{
    x52718_data::ProgramData program;
    auto bytes = pattern(448, number);
    program.setBinary(juce::MemoryBlock(bytes.data(), bytes.size()));
    return program;
}

Bytes binaryOf(const x52718_data::ProgramData& program)
{
    return Bytes(program.binary.begin(), program.binary.end());
}

Bytes sevenBit(Bytes bytes)
{
    for (auto& b : bytes)
        b &= 0x7F;
    return bytes;
}

// Waits on the test thread (the senders need no message loop) for a condition.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep(1);
    }
    return true;
}

// The programs the instrument got in its edit buffer, identified by their pattern seed.
std::vector<Bytes> editBufferProgramWrites(const std::vector<Bytes>& writes)
{
    std::vector<Bytes> programs;
    for (const auto& write : writes)
    {
        const auto unpacked = x52718_midi::SysEx::unpack7(write.data() + 7, write.size() - 8, 448);
        programs.push_back(bytesOf(unpacked));
    }
    return programs;
}

struct RecordingSink : x52718_midi::LiveSendSink
{
    void queueCurrentProgram(const x52718_data::ProgramData& program) override { programs.push_back(program); }
    void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) override { scales.push_back(scale); }
    void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) override { octaves.push_back(octave); }
    std::vector<x52718_data::ProgramData> programs;
    std::vector<x52718_data::TuneScaleData> scales;
    std::vector<x52718_data::TuneOctData> octaves;
};

// Acts on the progress dialog from inside the modal loop.
class DialogScript : public svtn_test::CommunicationDialogScript
{
public:
    explicit DialogScript(Step stepToRun)
        : svtn_test::CommunicationDialogScript(std::move(stepToRun), "the dialog did not reach the expected state")
    {
    }
};

bool clickOkWhenShown(midi::MidiCommunicationDialog& dialog)
{
    auto* ok = DialogScript::findButton(dialog, "Button");
    if (ok == nullptr || ! ok->isVisible() || ! ok->isEnabled())
        return false;
    ok->triggerClick();
    return true;
}
} // namespace

class CommunicationManagerTest : public InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        manager = MidiCommunicationManager::getInstance();
        manager->busy = false;
    }

    void TearDown() override
    {
        manager->stopTransmitters();
        manager->setLiveSendSink(nullptr);
        manager->busy = false;
        InstrumentTest::TearDown();
    }

    MidiCommunicationManager* manager = nullptr;
};

TEST_F(CommunicationManagerTest, AcceptedLiveValuesGoToTheSinkAndNothingWhileBusy)
{
    RecordingSink sink;
    manager->setLiveSendSink(&sink);
    auto program = numberedProgram(5);
    program.information.comment = "with its texts";
    x52718_data::TuneScaleData scale;
    x52718_data::TuneOctData octave;

    manager->busy = true;
    manager->transmitCurrentProgram(program);
    manager->transmitCurrentTuneScale(scale);
    manager->transmitCurrentTuneOct(octave);
    EXPECT_TRUE(sink.programs.empty() && sink.scales.empty() && sink.octaves.empty());

    manager->busy = false;
    manager->transmitCurrentProgram(program);
    manager->transmitCurrentTuneScale(scale);
    manager->transmitCurrentTuneOct(octave);
    ASSERT_EQ(sink.programs.size(), 1u);
    EXPECT_EQ(binaryOf(sink.programs[0]), binaryOf(program));
    EXPECT_EQ(sink.programs[0].information.comment, "with its texts");
    EXPECT_EQ(sink.programs[0].md5, program.md5);
    EXPECT_EQ(sink.scales.size(), 1u);
    EXPECT_EQ(sink.octaves.size(), 1u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(instrument->getReceivedCount(), 0u);
}

TEST_F(CommunicationManagerTest, LiveValuesReachTheEditBuffers)
{
    const auto program = numberedProgram(9);
    x52718_data::TuneScaleData scale;
    scale.setBinary(juce::MemoryBlock(pattern(384, 3).data(), 384));
    x52718_data::TuneOctData octave;
    octave.setBinary(juce::MemoryBlock(pattern(36, 4).data(), 36));

    manager->transmitCurrentProgram(program);
    manager->transmitCurrentTuneScale(scale);
    manager->transmitCurrentTuneOct(octave);

    EXPECT_TRUE(waitFor([&] { return instrument->getEditProgram() == binaryOf(program); }));
    EXPECT_TRUE(waitFor([&] { return instrument->getEditScale() == sevenBit(pattern(384, 3)); }));
    EXPECT_TRUE(waitFor([&] { return instrument->getEditOctave() == sevenBit(pattern(36, 4)); }));
    // Nothing reached the stored tunings.
    for (int n = 0; n < 6; ++n)
        EXPECT_NE(instrument->getScale(n), sevenBit(pattern(384, 3)));
}

TEST_F(CommunicationManagerTest, OnlyTheNewestValueIsSentAfterTheSendInProgress)
{
    // The first program reaches the instrument only once the newer ones have been queued.
    std::atomic<bool> held { false };
    std::atomic<bool> queued { false };
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) != Request::currentProgramWrite || queued)
            return;
        held = true;
        holdUntil([&] { return queued.load(); });
    });
    manager->transmitCurrentProgram(numberedProgram(1));
    ASSERT_TRUE(waitFor([&] { return held.load(); }));
    for (int n : { 2, 3, 4 })
        manager->transmitCurrentProgram(numberedProgram(n));
    queued = true;

    ASSERT_TRUE(waitFor([&] { return instrument->getEditProgram() == pattern(448, 4); }));
    ASSERT_TRUE(waitFor([&] { return manager->getProgramTransmitter().isIdle(); }));
    const auto sent = editBufferProgramWrites(received(Request::currentProgramWrite));
    EXPECT_EQ(sent, (std::vector<Bytes>{ pattern(448, 1), pattern(448, 4) }));
}

TEST_F(CommunicationManagerTest, ALiveSenderKeepsItsThreadFromSendToSendUntilStopped)
{
    auto& sender = manager->getProgramTransmitter();
    const auto sendAndSettle = [&](int n) {
        manager->transmitCurrentProgram(numberedProgram(n));
        return waitFor([&] { return instrument->getEditProgram() == pattern(448, n) && sender.isIdle(); });
    };

    const int startsBefore = sender.getThreadStarts();
    for (int n : { 1, 2, 3 })
        ASSERT_TRUE(sendAndSettle(n));
    // Each value after the first woke the waiting thread instead of starting one.
    EXPECT_EQ(sender.getThreadStarts() - startsBefore, 1);
    EXPECT_TRUE(sender.isThreadRunning());

    manager->stopTransmitters();
    EXPECT_FALSE(sender.isThreadRunning());
    ASSERT_TRUE(sendAndSettle(4));
    EXPECT_EQ(sender.getThreadStarts() - startsBefore, 2);
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 4);
}

TEST_F(CommunicationManagerTest, AValueQueuedAsTheSenderFinishesIsStillSent)
{
    for (int n = 0; n < 40; ++n)
    {
        manager->transmitCurrentProgram(numberedProgram(n));
        juce::Thread::sleep(n % 4);
    }
    EXPECT_TRUE(waitFor([&] { return instrument->getEditProgram() == pattern(448, 39); }));
}

TEST_F(CommunicationManagerTest, LiveSendsOfDifferentKindsNeverOverlap)
{
    instrument->setReplyDelay(5);
    x52718_data::TuneScaleData scale;
    x52718_data::TuneOctData octave;
    for (int round = 0; round < 3; ++round)
    {
        manager->transmitCurrentProgram(numberedProgram(round));
        manager->transmitCurrentTuneScale(scale);
        manager->transmitCurrentTuneOct(octave);
        juce::Thread::sleep(15);
    }
    ASSERT_TRUE(waitFor([&] {
        return manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle()
               && manager->getTuneOctTransmitter().isIdle();
    }));

    // Each identity request is followed by its one dump before the next exchange begins.
    bool expectIdentity = true;
    int exchanges = 0;
    for (const auto& message : instrument->getReceivedMessages())
    {
        const auto kind = svtn_test::SimulatedInstrument::classify(message);
        ASSERT_EQ(kind == Request::identity, expectIdentity);
        exchanges += kind == Request::identity ? 1 : 0;
        expectIdentity = ! expectIdentity;
    }
    EXPECT_GE(exchanges, 3);
}

TEST_F(CommunicationManagerTest, StoppingGivesUpAWaitForTheInstrumentAtOnce)
{
    auto timeouts = patientTimeouts();
    timeouts.currentDataAckMs = 30000;
    timeouts.identityReplyMs = 30000;
    x52718_midi::MidiCommunicationTimeouts::set(timeouts);
    instrument->addFault({ Request::currentProgramWrite, -1, -1, Action::silence, 0 });

    manager->transmitCurrentProgram(numberedProgram(1));
    ASSERT_TRUE(waitFor([&] { return instrument->countReceived(Request::currentProgramWrite) == 1; }));
    manager->transmitCurrentProgram(numberedProgram(2));

    const auto start = juce::Time::getMillisecondCounter();
    manager->stopTransmitters();
    // Had it waited for the acknowledgement, the stop would have lasted the whole wait.
    EXPECT_LT((int) (juce::Time::getMillisecondCounter() - start), timeouts.currentDataAckMs)
        << "the stop waited for the instrument instead of giving the wait up";
    EXPECT_FALSE(manager->getProgramTransmitter().isThreadRunning());
    ASSERT_TRUE(settle());
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 1);
}

// The instrument goes while a live send waits for its acknowledgement and another one comes
// back on the same ports: the port opened anew under the send, so the value goes again, to the
// one that came back, and so does the program queued behind it. Nothing is sent twice there.
TEST_F(CommunicationManagerTest, ALiveSendWhoseInstrumentWentIsSentAgainOnceThePortIsOpenedAnew)
{
    silenceEndsWaits.reset(); // the first instrument goes while its checks could still be asked
    const auto scaleBytes = pattern(384, 21);
    x52718_data::TuneScaleData scale;
    scale.setBinary(juce::MemoryBlock(scaleBytes.data(), scaleBytes.size()));
    instrument->addFault({ Request::scaleWrite, -1, -1, Action::silence, 0 });

    manager->transmitCurrentTuneScale(scale);
    ASSERT_TRUE(waitFor([&] { return instrument->countReceived(Request::scaleWrite) == 1; }));
    manager->transmitCurrentProgram(numberedProgram(8));
    // Switched off: its ports go from the list, and the handles open on them are lost.
    const auto backend = std::dynamic_pointer_cast<platform::VirtualMidiBackend>(platform::MidiBackend::getCurrent());
    auto* devices = midi::MidiDeviceManager::getInstance();
    instrument.reset();
    backend->removeSource(backend->getSourceNames().indexOf(devices->getPreferredInputName()));
    backend->removeDestination(backend->getDestinationNames().indexOf(devices->getPreferredOutputName()));
    ASSERT_TRUE(svtn_test::deliverPendingMessages());
    instrument = std::make_unique<svtn_test::SimulatedInstrument>();
    instrument->connectTo(backend, devices->getPreferredInputName(), devices->getPreferredOutputName());

    EXPECT_TRUE(svtn_test::runMessageLoopUntil(
        [&] {
            return instrument->getEditScale() == sevenBit(scaleBytes) && instrument->getEditProgram() == pattern(448, 8)
                   && manager->getTuneScaleTransmitter().isIdle() && manager->getProgramTransmitter().isIdle();
        },
        15000));
    ASSERT_TRUE(svtn_test::deliverPendingMessages());
    ASSERT_TRUE(settle());
    EXPECT_EQ(instrument->countReceived(Request::scaleWrite), 1);
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 1);
}

// The instrument is switched off (its ports go from the list) and on again, with the ports named in
// the preferences or found by a search.
class ComebackTest : public CommunicationManagerTest
{
protected:
    void SetUp() override
    {
        CommunicationManagerTest::SetUp();
        silenceEndsWaits.reset(); // it would ask the instrument that goes
        devices = midi::MidiDeviceManager::getInstance();
        backend = std::dynamic_pointer_cast<platform::VirtualMidiBackend>(platform::MidiBackend::getCurrent());
    }

    void TearDown() override
    {
        manager->getConnection().setRetryInterval(x52718_midi::InstrumentConnection::shippedRetryIntervalMs);
        manager->getConnection().getBackgroundSearch().setInterval(x52718_midi::BackgroundDeviceSearch::shippedIntervalMs);
        devices->setAutoScan(false);
        CommunicationManagerTest::TearDown();
    }

    void switchOff()
    {
        instrument.reset();
        backend->removeSource(backend->getSourceNames().indexOf(devices->getPreferredInputName()));
        backend->removeDestination(backend->getDestinationNames().indexOf(devices->getPreferredOutputName()));
        ASSERT_TRUE(svtn_test::deliverPendingMessages());
    }

    void switchOn()
    {
        instrument = std::make_unique<svtn_test::SimulatedInstrument>();
        instrument->connectTo(backend, devices->getPreferredInputName(), devices->getPreferredOutputName());
    }

    static x52718_data::TuneScaleData scaleOf(int seed)
    {
        x52718_data::TuneScaleData scale;
        scale.setBinary(juce::MemoryBlock(pattern(384, seed).data(), 384));
        return scale;
    }

    static x52718_data::TuneOctData octaveOf(int seed)
    {
        x52718_data::TuneOctData octave;
        octave.setBinary(juce::MemoryBlock(pattern(36, seed).data(), 36));
        return octave;
    }

    midi::MidiDeviceManager* devices = nullptr;
    std::shared_ptr<platform::VirtualMidiBackend> backend;
};

// Edits made while the instrument was away are held; the first program clicked once it is back
// brings them all, the tuning as well as the program, whether the ports are named or were found.
// (The regular retry is kept out of the way: the click alone brings them.)
TEST_F(ComebackTest, TheFirstSendAfterAComebackBringsEveryHeldValue)
{
    manager->getConnection().setRetryInterval(60000);
    for (const bool found : { false, true })
    {
        SCOPED_TRACE(found ? "ports found by a search" : "ports named in the preferences");
        if (found)
        {
            // The search that found it was just now: no other starts while the edits are held.
            devices->setAutoScan(true);
            manager->getConnection().getBackgroundSearch().setInterval(0);
            manager->getConnection().getBackgroundSearch().request();
            ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! devices->getScanner().isScanning(); }));
            ASSERT_TRUE(devices->getScanner().isFound());
            manager->getConnection().getBackgroundSearch().setInterval(60000);
        }
        const int seed = found ? 20 : 10;
        ASSERT_NO_FATAL_FAILURE(switchOff());
        manager->transmitCurrentTuneScale(scaleOf(seed));
        manager->transmitCurrentTuneOct(octaveOf(seed));
        EXPECT_TRUE(manager->getConnection().hasHeldValues());
        switchOn();
        manager->transmitCurrentProgram(numberedProgram(seed));

        EXPECT_TRUE(svtn_test::runMessageLoopUntil(
            [&] {
                return instrument->getEditProgram() == pattern(448, seed)
                    && instrument->getEditScale() == sevenBit(pattern(384, seed))
                    && instrument->getEditOctave() == sevenBit(pattern(36, seed));
            },
            5000));
        EXPECT_FALSE(manager->getConnection().hasHeldValues());
        EXPECT_FALSE(devices->getScanner().isScanning()) << "the held values went with a search";
        ASSERT_TRUE(waitFor([&] { return manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle()
                                      && manager->getTuneOctTransmitter().isIdle(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 1);
        EXPECT_EQ(instrument->countReceived(Request::scaleWrite), 1);
        EXPECT_EQ(instrument->countReceived(Request::octaveWrite), 1);
    }
}

// With the ports named in the preferences, a program clicked while the instrument is away goes
// once its port is back, however long that takes, with no further click; meanwhile nothing is sent.
TEST_F(ComebackTest, ALiveSendWithNamedPortsGoesOnceThePortIsBackWheneverThatIs)
{
    manager->getConnection().setRetryInterval(50);
    const int threadStarts = manager->getProgramTransmitter().getThreadStarts();
    ASSERT_NO_FATAL_FAILURE(switchOff());
    manager->transmitCurrentProgram(numberedProgram(7));
    // Several retries find the port still gone.
    const auto until = juce::Time::getMillisecondCounter() + 400;
    svtn_test::runMessageLoopUntil([&] { return juce::Time::getMillisecondCounter() >= until; }, 1000);
    EXPECT_TRUE(manager->getConnection().hasHeldValues());
    EXPECT_EQ(manager->getProgramTransmitter().getThreadStarts(), threadStarts) << "a send was tried while the port was gone";

    switchOn();
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return instrument->getEditProgram() == pattern(448, 7); }, 5000));
    ASSERT_TRUE(waitFor([&] { return manager->getProgramTransmitter().isIdle(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 1);
    EXPECT_FALSE(manager->getConnection().hasHeldValues());
}

// The instrument stops answering while its port stays (an interface or a merger in between) and
// answers again later. What was sent meanwhile, a program and a tuning, is held; both reach it
// once it answers: at the regular retry with no further edit, or with the next live send.
TEST_F(ComebackTest, WithThePortKeptTheHeldTuningAndProgramReachTheInstrumentOnceItAnswersAgain)
{
    for (const bool byRetry : { true, false })
    {
        SCOPED_TRACE(byRetry ? "at the regular retry" : "with the next live send");
        silenceEndsWaits.reset(); // a check of its own for each round
        silenceEndsWaits = std::make_unique<SilenceEndsWaits>(std::vector { instrument.get() }, backend);
        manager->getConnection().setRetryInterval(byRetry ? 50 : 60000);
        const int seed = byRetry ? 30 : 40;
        instrument->setSilent(true);
        manager->transmitCurrentProgram(numberedProgram(seed));
        manager->transmitCurrentTuneScale(scaleOf(seed));
        // Both sends ask in vain and their values are held, the port open all the while (the
        // retry asks again and again meanwhile).
        ASSERT_TRUE(svtn_test::runMessageLoopUntil(
            [&] {
                return instrument->countReceived(Request::identity) >= (byRetry ? 4 : 2)
                    && manager->getConnection().hasHeldValues()
                    && (byRetry || (manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle()));
            },
            10000));
        EXPECT_TRUE(devices->isConnected());
        EXPECT_FALSE(manager->getConnection().hasAnsweredLately());

        instrument->setSilent(false);
        if (! byRetry)
            manager->transmitCurrentTuneOct(octaveOf(seed));
        EXPECT_TRUE(svtn_test::runMessageLoopUntil(
            [&] {
                return instrument->getEditProgram() == pattern(448, seed)
                    && instrument->getEditScale() == sevenBit(pattern(384, seed));
            },
            10000));
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! manager->getConnection().hasHeldValues(); }, 10000));
        ASSERT_TRUE(waitFor([&] {
            return manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle()
                && manager->getTuneOctTransmitter().isIdle();
        }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 1);
        EXPECT_EQ(instrument->countReceived(Request::scaleWrite), 1);
        EXPECT_TRUE(manager->getConnection().hasAnsweredLately());
        instrument->clearLog();
    }
}

// Two sorvatones share the line on different channels, the instrument on 0 and B on 1, and B
// answers every identity request first. Every exchange and live send of the session keeps to the
// instrument found first. Once it stops answering, what was held while neither answered goes to
// B, every kind of it, and B is the session's instrument from then on.
TEST_F(ComebackTest, TwoInstrumentsOnTwoChannelsEachSessionKeepsToOneUntilItStopsAnswering)
{
    const auto source = backend->getSourceNames().indexOf(devices->getPreferredInputName());
    ASSERT_GE(source, 0);
    auto second = std::make_unique<svtn_test::SimulatedInstrument>(
        [line = backend, source](const uint8_t* data, size_t size) { line->deliver(source, data, (int) size); });
    second->setGlobalChannel(1);
    second->setOctave(3, pattern(36, 99, true));
    const auto secondsEditProgram = second->getEditProgram();
    silenceEndsWaits = std::make_unique<SilenceEndsWaits>(std::vector { instrument.get(), second.get() }, backend);
    manager->getConnection().setRetryInterval(50);
    std::atomic<bool> secondOn { false };
    std::atomic<int> delivered { 0 };
    struct Count : CQVWMidiListener
    {
        explicit Count(std::atomic<int>& c)
            : count(c) {}
        void sysExReceived(CQVWMidi*, const CQVWMidiMessage&) override { ++count; }
        std::atomic<int>& count;
    } count(delivered);
    devices->getMidi().addListener(&count);
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (! secondOn)
            return;
        const int before = delivered;
        second->receiveBytes(message.data(), message.size());
        if (svtn_test::SimulatedInstrument::classify(message) == Request::identity)
            holdUntil([&] { return delivered > before; });
    });

    // The session finds the instrument: B is not on yet.
    x52718_data::TuneOctData received;
    {
        x52718_midi::ReceiveTuneOctProcess process(2, received);
        manager->busy = true;
        EXPECT_EQ(manager->execute(process), 0);
        manager->busy = false;
    }
    EXPECT_EQ(manager->getConnection().getChannel(), 0);

    secondOn = true;
    for (int seed = 1; seed <= 4; ++seed)
    {
        manager->transmitCurrentProgram(numberedProgram(seed));
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return instrument->getEditProgram() == pattern(448, seed); }, 10000));
    }
    manager->transmitCurrentTuneScale(scaleOf(5));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return instrument->getEditScale() == sevenBit(pattern(384, 5)); }, 10000));
    {
        x52718_midi::ReceiveTuneOctProcess process(3, received);
        manager->busy = true;
        EXPECT_EQ(manager->execute(process), 0);
        manager->busy = false;
        EXPECT_EQ(Bytes(received.binary.begin(), received.binary.end()), instrument->getOctave(3));
    }
    ASSERT_TRUE(waitFor([&] { return manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 4);
    EXPECT_EQ(second->countReceived(Request::identity), instrument->countReceived(Request::identity) - 1);
    EXPECT_EQ(second->getEditProgram(), secondsEditProgram) << "a live send went to B";

    // Neither answers for a while: a program, a scale and an octave are held.
    instrument->setSilent(true);
    secondOn = false;
    manager->transmitCurrentProgram(numberedProgram(6));
    manager->transmitCurrentTuneScale(scaleOf(6));
    manager->transmitCurrentTuneOct(octaveOf(6));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return manager->getConnection().hasHeldValues(); }, 10000));
    // B comes on; the instrument stays silent. The regular retry finds B, and B gets them all.
    secondOn = true;
    EXPECT_TRUE(svtn_test::runMessageLoopUntil(
        [&] {
            return second->getEditProgram() == pattern(448, 6) && second->getEditScale() == sevenBit(pattern(384, 6))
                && second->getEditOctave() == sevenBit(pattern(36, 6));
        },
        15000));
    EXPECT_EQ(manager->getConnection().getChannel(), 1);
    ASSERT_TRUE(waitFor([&] { return manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle()
                                  && manager->getTuneOctTransmitter().isIdle(); }));
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! manager->getConnection().hasHeldValues(); }, 10000));
    // The instrument, back, is passed over while B answers.
    instrument->setSilent(false);
    manager->transmitCurrentProgram(numberedProgram(7));
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return second->getEditProgram() == pattern(448, 7); }, 10000));
    ASSERT_TRUE(waitFor([&] { return manager->getProgramTransmitter().isIdle(); }));
    ASSERT_TRUE(settle());
    EXPECT_NE(instrument->getEditProgram(), pattern(448, 7));
    devices->getMidi().removeListener(&count);
    silenceEndsWaits.reset();
    second->waitUntilIdle(10000);
}

TEST_F(CommunicationManagerTest, ASuccessfulExchangeClosesItselfAndDropsPendingLiveValues)
{
    // A live send waits for an identity reply that does not come, a newer value behind it.
    instrument->addFault({ Request::identity, -1, 1, Action::silence, 0 });
    manager->transmitCurrentProgram(numberedProgram(1));
    ASSERT_TRUE(waitFor([&] { return instrument->countReceived(Request::identity) == 1; }));
    manager->transmitCurrentProgram(numberedProgram(2));

    // The octave request reaches the instrument only once the dialog has been seen.
    std::atomic<bool> seen { false };
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) == Request::octaveDump)
            holdUntil([&] { return seen.load(); });
    });
    bool modalDuringExchange = false;
    DialogScript watch([&](midi::DialogWithNoCloseButton& window, midi::MidiCommunicationDialog&) {
        modalDuringExchange = ui::ModalDialogState::getInstance()->isModalDialogOpen();
        EXPECT_EQ(window.getBackgroundColour(), juce::Colour(0xffffffff));
        seen = true;
        return true;
    });

    x52718_data::TuneOctData octave;
    x52718_midi::ReceiveTuneOctProcess process(3, octave);
    manager->busy = true;
    EXPECT_EQ(manager->execute(process), 0);
    manager->busy = false;

    EXPECT_TRUE(modalDuringExchange);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    EXPECT_EQ(Bytes(octave.binary.begin(), octave.binary.end()), instrument->getOctave(3));
    // The send in progress gave up its wait; the program pending behind it is never sent.
    EXPECT_FALSE(manager->getProgramTransmitter().isThreadRunning());
    EXPECT_FALSE(manager->getProgramTransmitter().hasPendingValue());
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 0);
}

TEST_F(CommunicationManagerTest, AFailureShowsItsTextsAndOkAndGivesOne)
{
    instrument->addFault({ Request::octaveDump, -1, -1, Action::nak, 0 });
    midi::MidiDeviceManager::getInstance()->setMemberCode(8);
    instrument->setMemberCode(8);

    juce::String shownStatus;
    int shownHeight = 0;
    int progressBarY = 0;
    bool cancelVisible = true;
    bool detailVisible = false;
    juce::Rectangle<int> detailBounds;
    int detailTextHeight = 0;
    juce::Rectangle<int> okBounds;
    juce::String okText;
    juce::Colour background;
    DialogScript script([&](midi::DialogWithNoCloseButton& window, midi::MidiCommunicationDialog& dialog) {
        auto* ok = DialogScript::findButton(dialog, "Button");
        if (ok == nullptr || ! ok->isVisible())
            return false;
        dialog.midiCommunicationProcessChanged(); // make sure the last texts are on show
        for (auto* child : dialog.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*>(child))
                shownStatus = label->getText();
            if (child->getName() == "ProgressBar")
                progressBarY = child->getY();
            if (child->getName() == "CancelButton")
                cancelVisible = child->isVisible();
            if (child->getName() == "DetailMessage")
            {
                detailVisible = child->isVisible();
                detailBounds = child->getBounds();
                if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
                    detailTextHeight = editor->getTextHeight();
            }
        }
        shownHeight = dialog.getHeight();
        okText = ok->getButtonText();
        okBounds = ok->getBounds();
        background = window.getBackgroundColour();
        return clickOkWhenShown(dialog);
    });

    x52718_data::TuneOctData octave;
    x52718_midi::ReceiveTuneOctProcess process(1, octave);
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_EQ(shownStatus, x52718_midi::getErrorText(MidiCommunicationError::ReceiveNakOnReceive));
    // The detail area is 45 high at least and grows with its text; what follows moves down by
    // as much.
    const int grown = detailBounds.getHeight() - midi::MidiCommunicationDialog::detailMinimumHeight;
    EXPECT_GE(grown, 0);
    EXPECT_GE(detailBounds.getHeight(), detailTextHeight);
    EXPECT_EQ(shownHeight, midi::MidiCommunicationDialog::detailHeight + grown);
    EXPECT_EQ(progressBarY, 114 + grown);
    EXPECT_TRUE(detailVisible);
    EXPECT_EQ(detailBounds.withHeight(45), juce::Rectangle<int>(20, 52, 420, 45));
    EXPECT_EQ(okText, CQVWResource::getString("CommonOK"));
    EXPECT_EQ(okBounds, juce::Rectangle<int>(352, 154 + grown, 88, 24));
    EXPECT_FALSE(cancelVisible);
    EXPECT_EQ(background, juce::Colour(0xff333333));
    midi::MidiDeviceManager::getInstance()->setMemberCode(0);
}

TEST_F(CommunicationManagerTest, ALongDetailTextGrowsTheDialogInsteadOfBeingCutOff)
{
    // Fails at once with a detail text of many lines.
    struct LongDetailProcess : midi::MidiCommunicationProcess
    {
        int execute() override
        {
            juce::StringArray lines;
            for (int i = 1; i <= 9; ++i)
                lines.add("Line " + juce::String(i) + " of a long explanation of what went wrong.");
            setStatusText("Failed");
            setDetailText(lines.joinIntoString("\n"));
            return 1;
        }
        bool isSucceeded(int code) override { return code == 0; }
        juce::String getTitle() override { return "Long Detail"; }
        bool isCancellable() override { return false; }
    };

    juce::Rectangle<int> detailBounds, okBounds;
    int textHeight = 0, dialogHeight = 0, windowContentHeight = 0;
    DialogScript script([&](midi::DialogWithNoCloseButton& window, midi::MidiCommunicationDialog& dialog) {
        auto* ok = DialogScript::findButton(dialog, "Button");
        if (ok == nullptr || ! ok->isVisible())
            return false;
        for (auto* child : dialog.getChildren())
            if (auto* detail = dynamic_cast<juce::TextEditor*>(child))
            {
                detailBounds = detail->getBounds();
                textHeight = detail->getTextHeight();
            }
        okBounds = ok->getBounds();
        dialogHeight = dialog.getHeight();
        windowContentHeight = window.getContentComponent() != nullptr ? window.getContentComponent()->getHeight() : 0;
        return clickOkWhenShown(dialog);
    });

    LongDetailProcess process;
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_GT(textHeight, midi::MidiCommunicationDialog::detailMinimumHeight) << "the text needs more than the smallest area";
    EXPECT_GE(detailBounds.getHeight(), textHeight) << "the whole text is on show";
    EXPECT_EQ(detailBounds.getY(), 52);
    EXPECT_GE(okBounds.getY(), detailBounds.getBottom() + 24 + 16) << "the progress bar and the button follow below it";
    EXPECT_EQ(dialogHeight, okBounds.getBottom() + 15);
    EXPECT_EQ(windowContentHeight, dialogHeight);
}

TEST_F(CommunicationManagerTest, CancelEndsACancellableExchangeWithOne)
{
    // The third program request reaches the instrument only once Cancel has been pressed.
    std::atomic<bool> held { false };
    std::atomic<bool> cancelPressed { false };
    int programRequests = 0;
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) != Request::programDump || ++programRequests != 3)
            return;
        held = true;
        holdUntil([&] { return cancelPressed.load(); });
    });
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        if (! cancelPressed)
        {
            auto* cancel = DialogScript::findButton(dialog, "CancelButton");
            if (cancel == nullptr || ! cancel->isVisible() || ! held)
                return false;
            // At once, not posted as a click is: the request is let go only after the press.
            dialog.buttonClicked(cancel);
            cancelPressed = true;
            return false;
        }
        return clickOkWhenShown(dialog);
    });

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_EQ(process.getStatusText(), x52718_midi::getErrorText(MidiCommunicationError::Canceled));
    EXPECT_LT(instrument->countReceived(Request::programDump), 200);
    EXPECT_EQ(instrument->countReceived(Request::globalDump), 0);
}

TEST_F(CommunicationManagerTest, ADialogEndedFromOutsideMidExchangeGivesOneAndStopsTheExchange)
{
    // A quit by signal or a cancelled modal stack ends the loop with the exchange still running;
    // whatever code the loop ends with, it is not a success, and nothing is sent afterwards.
    // The exchange waits for a program far longer than a request is ever held below, so its
    // thread is there for as long as the hold looks at it.
    auto timeouts = patientTimeouts();
    timeouts.programReceiveMs = 60000;
    x52718_midi::MidiCommunicationTimeouts::set(timeouts);
    for (const int loopResult : { 0, 1 })
    {
        const auto before = instrument->countReceived(Request::programDump);
        x52718_data::LibraryData library;
        x52718_midi::ReceiveLibraryProcess process(library);
        // The third program request reaches the instrument only once the exchange has been told
        // to stop: it cannot finish in the meantime, however late the ended loop is noticed.
        std::atomic<bool> held { false };
        int programRequests = 0;
        WireTap tap(*instrument, [&](const Bytes& message) {
            if (svtn_test::SimulatedInstrument::classify(message) != Request::programDump || ++programRequests != 3)
                return;
            held = true;
            holdUntil([&] {
                auto* thread = process.getRunningThread();
                return thread != nullptr && thread->threadShouldExit();
            });
        });
        DialogScript script([&](midi::DialogWithNoCloseButton& window, midi::MidiCommunicationDialog&) {
            if (! held)
                return false;
            if (loopResult == 0)
                juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            else
                window.exitModalState(loopResult);
            return true;
        });

        EXPECT_EQ(manager->execute(process), 1) << "loop ended with " << loopResult;
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());

        const auto afterReturn = instrument->getReceivedCount();
        ASSERT_TRUE(settle());
        EXPECT_EQ(instrument->getReceivedCount(), afterReturn);
        EXPECT_LT(instrument->countReceived(Request::programDump), before + 200);
        EXPECT_EQ(instrument->countReceived(Request::globalDump), 0);
    }
}

TEST_F(CommunicationManagerTest, PortsThatDoNotOpenShowTheConnectionErrorAndRunNothing)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    devices->closePorts();
    devices->setPreferredInputName("No such port");

    juce::String shownStatus;
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        for (auto* child : dialog.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                shownStatus = label->getText();
        return clickOkWhenShown(dialog);
    });

    x52718_data::TuneOctData octave;
    x52718_midi::ReceiveTuneOctProcess process(1, octave);
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_EQ(shownStatus, CQVWResource::getString("ConnectionErrorFailedToOpenPort"));
    EXPECT_TRUE(shownStatus.isNotEmpty());
    EXPECT_EQ(instrument->getReceivedCount(), 0u);
    // The lock of the exchange is free again, for another thread too (the lock is recursive, so
    // the message thread that took it would get it anyway).
    auto freeElsewhere = std::async(std::launch::async, [devices] {
        if (! devices->getCommunicationLock().try_lock())
            return false;
        devices->getCommunicationLock().unlock();
        return true;
    });
    EXPECT_TRUE(freeElsewhere.get());
}

TEST_F(CommunicationManagerTest, FailedLiveSendsLeaveNoTraceAndTheNextValueIsStillSent)
{
    x52718_midi::MidiCommunicationTimeouts::set(shortTimeouts());
    struct Case
    {
        const char* name;
        std::function<void()> breakInstrument;
        int writesOfEachKind;
    };
    const Case cases[] = {
        { "switched off", [&] { instrument->setSilent(true); }, 0 },
        { "another model", [&] { instrument->setMemberCode(3); }, 0 },
        { "refusing",
          [&] {
              for (auto request : { Request::currentProgramWrite, Request::scaleWrite, Request::octaveWrite })
                  instrument->addFault({ request, -1, -1, Action::nak, 0 });
          },
          1 },
        { "not acknowledging",
          [&] {
              for (auto request : { Request::currentProgramWrite, Request::scaleWrite, Request::octaveWrite })
                  instrument->addFault({ request, -1, -1, Action::silence, 0 });
          },
          1 },
    };
    const auto sendersIdle = [&] {
        return manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle()
               && manager->getTuneOctTransmitter().isIdle();
    };
    const auto sendValues = [&](int seed) {
        manager->transmitCurrentProgram(numberedProgram(seed));
        x52718_data::TuneScaleData scale;
        scale.setBinary(juce::MemoryBlock(pattern(384, 100 + seed).data(), 384));
        manager->transmitCurrentTuneScale(scale);
        x52718_data::TuneOctData octave;
        octave.setBinary(juce::MemoryBlock(pattern(36, 200 + seed).data(), 36));
        manager->transmitCurrentTuneOct(octave);
    };

    int seed = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        instrument->clearLog();
        c.breakInstrument();
        const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

        sendValues(++seed);
        ASSERT_TRUE(waitFor(sendersIdle, 10000));
        ASSERT_TRUE(svtn_test::deliverPendingMessages());
        EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore);
        EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
        // One attempt for each value, none repeated.
        EXPECT_EQ(instrument->countReceived(Request::identity), 3);
        EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), c.writesOfEachKind);
        EXPECT_EQ(instrument->countReceived(Request::scaleWrite), c.writesOfEachKind);
        EXPECT_EQ(instrument->countReceived(Request::octaveWrite), c.writesOfEachKind);

        // Once the instrument answers again, the next values go through.
        instrument->setSilent(false);
        instrument->setMemberCode(0);
        instrument->clearFaults();
        sendValues(++seed);
        EXPECT_TRUE(waitFor([&] { return instrument->getEditProgram() == pattern(448, seed); }, 10000));
        EXPECT_TRUE(waitFor([&] { return instrument->getEditScale() == sevenBit(pattern(384, 100 + seed)); }, 10000));
        EXPECT_TRUE(waitFor([&] { return instrument->getEditOctave() == sevenBit(pattern(36, 200 + seed)); }, 10000));
        ASSERT_TRUE(waitFor(sendersIdle, 10000));
    }
}

TEST_F(CommunicationManagerTest, CancelGreysOutAtOnceAndOkTakesItsPlace)
{
    const auto okText = CQVWResource::getString("CommonOK");
    const auto cancelText = CQVWResource::getString("CommonCancel");
    ASSERT_NE(okText, cancelText);

    // The third program request reaches the instrument only once Cancel has been pressed, so
    // the exchange is still running while the buttons are looked at.
    std::atomic<bool> held { false };
    std::atomic<bool> pressed { false };
    int programRequests = 0;
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) != Request::programDump || ++programRequests != 3)
            return;
        held = true;
        holdUntil([&] { return pressed.load(); });
    });

    bool checkedWhileRunning = false;
    bool checkedAtEnd = false;
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        auto* ok = DialogScript::findButton(dialog, "Button");
        auto* cancel = DialogScript::findButton(dialog, "CancelButton");
        if (ok == nullptr || cancel == nullptr || ! held)
            return false;
        if (! pressed)
        {
            EXPECT_TRUE(cancel->isVisible() && cancel->isEnabled());
            EXPECT_EQ(cancel->getButtonText(), cancelText);
            EXPECT_FALSE(ok->isVisible());
            EXPECT_EQ(ok->getButtonText(), cancelText);

            dialog.buttonClicked(cancel);
            // Greyed out before the exchange has even seen the request to stop.
            EXPECT_FALSE(cancel->isEnabled());
            EXPECT_TRUE(cancel->isVisible());
            EXPECT_FALSE(ok->isVisible());
            checkedWhileRunning = true;
            pressed = true;
            return false;
        }
        if (! ok->isVisible())
            return false;
        EXPECT_EQ(ok->getButtonText(), okText);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_FALSE(cancel->isVisible());
        checkedAtEnd = true;
        return clickOkWhenShown(dialog);
    });

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_TRUE(checkedWhileRunning);
    EXPECT_TRUE(checkedAtEnd);
    EXPECT_EQ(instrument->countReceived(Request::programDump), 3);
    EXPECT_EQ(instrument->countReceived(Request::globalDump), 0);
}

TEST_F(CommunicationManagerTest, AnExchangeThatCannotBeCancelledNeverOffersCancel)
{

    // The octave request reaches the instrument only once the dialog has been looked at.
    std::atomic<bool> held { false };
    std::atomic<bool> seen { false };
    WireTap tap(*instrument, [&](const Bytes& message) {
        if (svtn_test::SimulatedInstrument::classify(message) != Request::octaveDump)
            return;
        held = true;
        holdUntil([&] { return seen.load(); });
    });

    bool cancelEverShown = false;
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        auto* cancel = DialogScript::findButton(dialog, "CancelButton");
        auto* ok = DialogScript::findButton(dialog, "Button");
        if (cancel == nullptr || ok == nullptr)
            return false;
        cancelEverShown = cancelEverShown || cancel->isVisible();
        if (held && ! seen)
        {
            EXPECT_FALSE(ok->isVisible());
            seen = true;
        }
        return false;
    });

    x52718_data::TuneOctData octave;
    x52718_midi::ReceiveTuneOctProcess process(3, octave);
    EXPECT_EQ(manager->execute(process), 0);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(cancelEverShown);
}

// In auto-scan mode, after a search that found nothing: the instrument is not connected, and a
// search on the wire is held there until released, so the dialog is seen while it searches.
class ExchangeSearchTest : public CommunicationManagerTest
{
protected:
    void SetUp() override
    {
        CommunicationManagerTest::SetUp();
        devices = midi::MidiDeviceManager::getInstance();
        devices->closePorts();
        devices->setAutoScan(true);
        // Long beside an answer; a silent instrument ends the wait at once.
        devices->getScanner().setTimings(10000, 0);
        instrument->setSilent(true);
        devices->startDeviceScan();
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return devices->isScanDone(); }, 10000));
        ASSERT_FALSE(devices->getScanner().isFound());
        instrument->clearLog();
    }

    void TearDown() override
    {
        released = true;
        EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! midi::deviceSearchRunning; }, 15000));
        tap.reset();
        devices->setAutoScan(false);
        devices->getScanner().setTimings(midi::MidiDeviceScanner::shippedReplyWaitMs, midi::MidiDeviceScanner::shippedSettleMs);
        CommunicationManagerTest::TearDown();
    }

    void holdSearches()
    {
        tap = std::make_unique<WireTap>(*instrument, [this](const Bytes& message) {
            if (svtn_test::SimulatedInstrument::classify(message) == Request::deviceSearch)
                holdUntil([this] { return released.load(); });
        });
    }

    static juce::String statusOf(midi::MidiCommunicationDialog& dialog)
    {
        for (auto* child : dialog.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return label->getText();
        return {};
    }

    // The dialog says it searches while the search is held on the wire; then the search goes on.
    bool seenSearching(midi::MidiCommunicationDialog& dialog)
    {
        if (! released && statusOf(dialog) == CQVWResource::getString("ConnectionSearchingsorvatone"))
        {
            EXPECT_TRUE(devices->getScanner().isScanning());
            released = true;
        }
        return released;
    }

    midi::MidiDeviceManager* devices = nullptr;
    std::atomic<bool> released { false };
    std::unique_ptr<WireTap> tap;
};

// The user was told the instrument was not found; still switched off, the next exchange looks
// again, says so, and says "not found" once that search has ended.
TEST_F(ExchangeSearchTest, WhileNothingAnswersTheNotFoundMessageComesAfterTheNextSearch)
{
    holdSearches();
    juce::String shownStatus;
    juce::String okText;
    bool cancelVisible = true;
    int textEditors = 0;
    int searchesBeforeOk = 0;
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        auto* ok = DialogScript::findButton(dialog, "Button");
        if (ok == nullptr || ! seenSearching(dialog) || ! ok->isVisible())
            return false;
        shownStatus = statusOf(dialog);
        searchesBeforeOk = midi::deviceSearchRunning ? -1 : instrument->countReceived(Request::deviceSearch);
        for (auto* child : dialog.getChildren())
        {
            if (child->getName() == "CancelButton")
                cancelVisible = child->isVisible();
            // While any text editor exists the framework polls the mouse position, so a dialog
            // waiting for OK without a detail text holds none.
            if (dynamic_cast<juce::TextEditor*>(child) != nullptr)
                ++textEditors;
        }
        okText = ok->getButtonText();
        return clickOkWhenShown(dialog);
    });

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_EQ(shownStatus, CQVWResource::getString("ConnectionErrorNotFoundsorvatone"));
    EXPECT_TRUE(shownStatus.isNotEmpty());
    EXPECT_EQ(searchesBeforeOk, 1);
    EXPECT_EQ(okText, CQVWResource::getString("CommonOK"));
    EXPECT_FALSE(cancelVisible);
    EXPECT_EQ(textEditors, 0);
    EXPECT_EQ(instrument->getReceivedCount(), 1u);
}

// No instrument answered the last search. Live values then look for it in the background, once
// however many come, with no dialog and no hold on a quit, and send nothing meanwhile. Switched on
// since, it is found by the next search, which starts only once the interval is over, and gets
// the newest program and scale once; the older ones are never sent.
TEST_F(ExchangeSearchTest, LiveSendsLookForTheInstrumentQuietlyAndSendTheNewestOnceFound)
{
    auto& search = manager->getConnection().getBackgroundSearch();
    search.setInterval(2000);
    const int searchesBefore = search.getSearchesStarted();
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
    const auto scaleOf = [](int seed) {
        x52718_data::TuneScaleData scale;
        scale.setBinary(juce::MemoryBlock(pattern(384, seed).data(), 384));
        return scale;
    };

    for (int seed = 1; seed <= 3; ++seed)
    {
        manager->transmitCurrentProgram(numberedProgram(seed));
        manager->transmitCurrentTuneScale(scaleOf(seed));
    }
    EXPECT_EQ(search.getSearchesStarted(), searchesBefore + 1);
    EXPECT_FALSE(midi::deviceSearchRunning) << "a search that a live send started would hold up a quit";
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return devices->isScanDone(); }, 10000));
    EXPECT_FALSE(devices->getScanner().isFound());
    EXPECT_TRUE(manager->getConnection().hasHeldValues());

    instrument->setSilent(false);
    manager->transmitCurrentProgram(numberedProgram(4));
    manager->transmitCurrentTuneScale(scaleOf(4));
    manager->transmitCurrentProgram(numberedProgram(5));
    EXPECT_EQ(search.getSearchesStarted(), searchesBefore + 1) << "a second search within the interval";
    ASSERT_TRUE(svtn_test::runMessageLoopUntil(
        [&] {
            return instrument->getEditProgram() == pattern(448, 5) && instrument->getEditScale() == sevenBit(pattern(384, 4))
                   && manager->getProgramTransmitter().isIdle() && manager->getTuneScaleTransmitter().isIdle();
        },
        10000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(search.getSearchesStarted(), searchesBefore + 2);
    EXPECT_EQ(instrument->countReceived(Request::deviceSearch), 2);
    EXPECT_EQ(instrument->countReceived(Request::currentProgramWrite), 1);
    EXPECT_EQ(instrument->countReceived(Request::scaleWrite), 1);
    EXPECT_FALSE(manager->getConnection().hasHeldValues());
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore);
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// With no port listed at all (no MIDI device plugged in) there is nothing a search could find:
// a live send holds its value and starts none, so the window is not held for its settling.
TEST_F(ExchangeSearchTest, WithNoPortListedALiveSendStartsNoSearch)
{
    auto& search = manager->getConnection().getBackgroundSearch();
    const int searchesBefore = search.getSearchesStarted();
    const auto instrumentsBackend = platform::MidiBackend::getCurrent();
    platform::MidiBackend::setCurrent(std::make_shared<platform::VirtualMidiBackend>());
    manager->transmitCurrentProgram(numberedProgram(1));
    const bool scanning = devices->getScanner().isScanning();
    platform::MidiBackend::setCurrent(instrumentsBackend);

    EXPECT_EQ(search.getSearchesStarted(), searchesBefore);
    EXPECT_FALSE(scanning);
    EXPECT_TRUE(manager->getConnection().hasHeldValues());
}

// Switched on since (as the dark variant), the instrument answers the exchange's search: the
// exchange goes on as after a search at start, through the ports found, and learns the member
// code that chooses the dark artwork.
TEST_F(ExchangeSearchTest, AnInstrumentSwitchedOnSinceIsFoundAndTheExchangeGoesOn)
{
    instrument->setSilent(false);
    instrument->setMemberCode(8);
    holdSearches();
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        return seenSearching(dialog);
    });

    x52718_data::TuneOctData octave;
    x52718_midi::ReceiveTuneOctProcess process(3, octave);
    EXPECT_EQ(manager->execute(process), 0);
    EXPECT_TRUE(released);
    EXPECT_TRUE(devices->isConnected());
    EXPECT_TRUE(midi::MidiDeviceManager::isDarkDevice());
    EXPECT_EQ(Bytes(octave.binary.begin(), octave.binary.end()), instrument->getOctave(3));
    const std::vector<Request> heard { Request::deviceSearch, Request::identity, Request::octaveDump };
    std::vector<Request> requests;
    for (const auto& message : instrument->getReceivedMessages())
        requests.push_back(svtn_test::SimulatedInstrument::classify(message));
    EXPECT_EQ(requests, heard);
}

// A search began while the instrument was off (a live send's in the background, or one from the
// Preferences); the instrument is switched on once that search's request has passed it, and an
// exchange starts before the search has ended. The exchange does not take that search's answer:
// its own search follows, finds the instrument, and the exchange goes on.
TEST_F(ExchangeSearchTest, AnExchangeStartedDuringASearchWaitsForASearchOfItsOwn)
{
    struct Case
    {
        const char* name;
        std::function<void()> beginSearch;
    };
    const Case cases[] = {
        { "a live send's search", [&] { manager->transmitCurrentProgram(numberedProgram(1)); } },
        { "a search from the Preferences", [&] { devices->startDeviceScan(); } },
    };
    // The first search's request is held until the dialog has been seen searching, and heard
    // while the instrument is off; it is switched on before it hears the next.
    std::atomic<bool> armed { false };
    std::atomic<int> searches { 0 };
    tap = std::make_unique<WireTap>(*instrument, [&](const Bytes& message) {
        if (! armed || svtn_test::SimulatedInstrument::classify(message) != Request::deviceSearch)
            return;
        if (++searches == 1)
            holdUntil([this] { return released.load(); });
        else
            instrument->setSilent(false);
    });
    // A live send's search starts at once, however recent the last one.
    manager->getConnection().getBackgroundSearch().setInterval(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        released = false;
        searches = 0;
        armed = true;
        c.beginSearch();
        ASSERT_TRUE(devices->getScanner().isScanning());
        juce::String failureShown;
        DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
            if (! seenSearching(dialog) || ! DialogScript::findButton(dialog, "Button")->isVisible())
                return false;
            failureShown = statusOf(dialog);
            return clickOkWhenShown(dialog);
        });

        x52718_data::TuneOctData octave;
        x52718_midi::ReceiveTuneOctProcess process(2, octave);
        EXPECT_EQ(manager->execute(process), 0);
        EXPECT_EQ(failureShown, juce::String());
        EXPECT_EQ(Bytes(octave.binary.begin(), octave.binary.end()), instrument->getOctave(2));
        const std::vector<Request> heard { Request::deviceSearch, Request::deviceSearch, Request::identity,
                                           Request::octaveDump };
        std::vector<Request> requests;
        for (const auto& message : instrument->getReceivedMessages())
            requests.push_back(svtn_test::SimulatedInstrument::classify(message));
        EXPECT_EQ(requests, heard);

        // Switched off again, and not found by a search, for the next case.
        armed = false;
        devices->closePorts();
        instrument->setSilent(true);
        devices->startDeviceScan();
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! midi::deviceSearchRunning; }, 10000));
        ASSERT_FALSE(devices->getScanner().isFound());
        instrument->clearLog();
    }
    tap.reset();
    manager->getConnection().getBackgroundSearch().setInterval(x52718_midi::BackgroundDeviceSearch::shippedIntervalMs);
}

// Cancel while the exchange waits for a live send's search to end: no search of its own follows.
TEST_F(ExchangeSearchTest, CancelWhileWaitingForASearchUnderWayStartsNoOther)
{
    holdSearches();
    manager->getConnection().getBackgroundSearch().setInterval(0);
    manager->transmitCurrentProgram(numberedProgram(1));
    manager->getConnection().getBackgroundSearch().setInterval(x52718_midi::BackgroundDeviceSearch::shippedIntervalMs);
    ASSERT_TRUE(devices->getScanner().isScanning());
    bool cancelled = false;
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        if (! cancelled)
        {
            if (statusOf(dialog) != CQVWResource::getString("ConnectionSearchingsorvatone"))
                return false;
            DialogScript::findButton(dialog, "CancelButton")->triggerClick();
            cancelled = true;
        }
        return clickOkWhenShown(dialog);
    });

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(manager->execute(process), 1);
    released = true;
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! midi::deviceSearchRunning; }, 15000));
    EXPECT_FALSE(devices->getScanner().isScanning());
    EXPECT_EQ(instrument->countReceived(Request::deviceSearch), 1);
}

// Cancel while the exchange searches ends it at once with OK, before anything else is sent; the
// instrument found by that search afterwards hears no exchange.
TEST_F(ExchangeSearchTest, CancelWhileSearchingEndsTheExchangeBeforeItBegins)
{
    instrument->setSilent(false);
    holdSearches();
    juce::String statusAfterCancel;
    bool cancelled = false;
    DialogScript script([&](midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog& dialog) {
        auto* cancel = DialogScript::findButton(dialog, "CancelButton");
        auto* ok = DialogScript::findButton(dialog, "Button");
        if (cancel == nullptr || ok == nullptr)
            return false;
        if (! cancelled)
        {
            if (statusOf(dialog) != CQVWResource::getString("ConnectionSearchingsorvatone"))
                return false;
            cancel->triggerClick();
            cancelled = true;
        }
        if (! ok->isVisible())
            return false;
        statusAfterCancel = statusOf(dialog);
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_TRUE(devices->getScanner().isScanning());
        return clickOkWhenShown(dialog);
    });

    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    EXPECT_EQ(manager->execute(process), 1);
    EXPECT_EQ(statusAfterCancel, CQVWResource::getString("MidiCommunicationCanceled"));

    released = true;
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! midi::deviceSearchRunning; }, 15000));
    EXPECT_TRUE(devices->getScanner().isFound());
    EXPECT_FALSE(devices->isConnected());
    EXPECT_EQ(instrument->countReceived(Request::deviceSearch), 1);
    EXPECT_EQ(instrument->getReceivedCount(), 1u);
}
