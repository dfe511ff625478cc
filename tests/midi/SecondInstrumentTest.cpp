#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveSelectedProgramProcess.h"
#include "midi/WriteLibraryProcess.h"
#include "midi/WriteSelectedProgramProcess.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/midi/MidiTestSupport.h"
#include "tests/support/InstrumentRig.h"

#include <algorithm>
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

// One instrument on a line that repeats, or a second sorvatone (B) on the instrument's line and
// channel with a memory and an identity (its version) of its own: B hears every request the
// instrument hears (from the moment it is switched on) and its replies share the instrument's
// input. Where it answers a request other than the identity request, its reply is on the line
// before the instrument has even heard the request.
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
        // The window after the global read lasts until both instruments are silent: a second
        // answer, however slow the machine, is on the line by then.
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

    // A fresh memory for the instrument, so that every run starts from the same one.
    void resetInstrument()
    {
        instrument->clearFaults();
        instrument->clearLog();
        instrument->setThru(false);
        for (int n = 0; n < 200; ++n)
            instrument->setProgram(n, pattern(448, n));
        instrument->setGlobalData(pattern(96, 55));
        for (int n = 0; n < 6; ++n)
        {
            instrument->setScale(n, pattern(384, 300 + n, true));
            instrument->setOctave(n, pattern(36, 400 + n, true));
        }
    }

    void switchOnSecond()
    {
        silenceEndsWaits.reset();
        second = std::make_unique<svtn_test::SimulatedInstrument>(
            [line = backend, at = source](const uint8_t* data, size_t size) { line->deliver(at, data, (int) size); });
        second->setVersion({ 0x02, 0x01, 0x00, 0x00 });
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

    void switchOffSecond()
    {
        silenceEndsWaits.reset();
        second.reset();
        silenceEndsWaits = std::make_unique<SilenceEndsWaits>(std::vector { instrument.get() }, backend);
    }

    // B's memory is as it was made: nothing was written to it (its programs, which it acknowledges
    // as the instrument does, only when checkPrograms).
    void expectSecondUnwritten(bool checkPrograms)
    {
        for (int n = 0; n < 200 && checkPrograms; ++n)
            ASSERT_EQ(second->getProgram(n), pattern(448, 5000 + n)) << "program " << n << " was written to B";
        EXPECT_EQ(second->getGlobalData(), pattern(96, 77));
        for (int n = 0; n < 6; ++n)
        {
            EXPECT_EQ(second->getScale(n), pattern(384, 700 + n, true));
            EXPECT_EQ(second->getOctave(n), pattern(36, 800 + n, true));
        }
    }

    // The library to write: every program, favourite and tuning other than the instrument's.
    static x52718_data::LibraryData libraryToWrite()
    {
        x52718_data::LibraryData library;
        for (int n = 0; n < 200; ++n)
            library.programData[(size_t) n].setBinary(juce::MemoryBlock(pattern(448, 9000 + n).data(), 448));
        library.favoriteData.programNumbers = { 199, 3, 5, 7, 11, 13, 17, 19 };
        for (int n = 0; n < 6; ++n)
        {
            const auto scale = pattern(384, 600 + n, true);
            const auto octave = pattern(36, 650 + n, true);
            library.tuneScaleData[(size_t) n].setBinary(juce::MemoryBlock(scale.data(), scale.size()));
            library.tuneOctData[(size_t) n].setBinary(juce::MemoryBlock(octave.data(), octave.size()));
        }
        return library;
    }

    // The instrument holds the library written over globalBefore, byte for byte.
    void expectInstrumentHolds(const x52718_data::LibraryData& library, const Bytes& globalBefore)
    {
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ(instrument->getProgram(n), pattern(448, 9000 + n)) << "program " << n;
        auto global = globalBefore;
        for (size_t i = 0; i < 8; ++i)
            global[64 + i] = (uint8_t) library.favoriteData.programNumbers[i];
        EXPECT_EQ(instrument->getGlobalData(), global);
        for (int n = 0; n < 6; ++n)
        {
            EXPECT_EQ(instrument->getScale(n), pattern(384, 600 + n, true)) << "scale " << n;
            EXPECT_EQ(instrument->getOctave(n), pattern(36, 650 + n, true)) << "octave " << n;
        }
    }

    // The received library holds the instrument's memory byte for byte (of a selection, only the
    // programs selected).
    void expectLibraryHoldsTheInstrument(const x52718_data::LibraryData& library, const std::vector<unsigned int>* selection)
    {
        const auto binaryOf = [](const auto& item) { return Bytes(item.binary.begin(), item.binary.end()); };
        for (int n = 0; n < 200; ++n)
        {
            const bool selected = selection == nullptr
                || std::find(selection->begin(), selection->end(), (unsigned int) n) != selection->end();
            ASSERT_EQ(binaryOf(library.programData[(size_t) n]),
                      selected ? instrument->getProgram(n) : binaryOf(x52718_data::ProgramData()))
                << "program " << n;
        }
        if (selection != nullptr)
            return;
        const auto global = instrument->getGlobalData();
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(library.favoriteData.programNumbers[i], global[64 + i]);
        for (int n = 0; n < 6; ++n)
        {
            EXPECT_EQ(binaryOf(library.tuneScaleData[(size_t) n]), instrument->getScale(n)) << "scale " << n;
            EXPECT_EQ(binaryOf(library.tuneOctData[(size_t) n]), instrument->getOctave(n)) << "octave " << n;
        }
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    int source = -1;
    std::unique_ptr<svtn_test::SimulatedInstrument> second;
};

// One instrument on a line that repeats ends every exchange in success with exactly its memory
// received or the library written: its own requests back through a thru, a reply or an Ack (a
// Nak for the receives) doubled, the late identity reply to an audition abandoned as the exchange
// began. A second sorvatone whose answers differ ends every exchange with the two-instruments
// code and nothing of it kept: its identity reply 40 ms or 100 ms after the instrument's (B
// answers everything else first), B switched on in the middle of the run, B never answering the
// identity request. A second sorvatone that acknowledges writes as the instrument does cannot be
// kept from them; the write finds it at the global read, before the global data is written.
TEST_F(SecondInstrumentTest, ARepeatIsPassedOverAndADifferentAnswerEndsTheExchange)
{
    enum class Exchange
    {
        receiveAll,
        receiveSelection, // programs 2, 6, 9 and 17
        writeAll
    };
    enum class Line
    {
        thruLoop,
        replyDoubled,           // program 17's dump and the global dump
        acknowledgementDoubled, // program 0's Ack; for the receives a Nak of program 6, asked again
        staleIdentityReply,     // the identity request of an abandoned audition, answered late
        secondSorvatone         // B, as the row's numbers say
    };
    struct Row
    {
        const char* name;
        Line line;
        int identityDelayMs;    // B's: -1, it does not answer the identity request
        bool hearsFromTheStart; // B's: false, switched on at the run's data request `appearsAt` below
    };
    const Row rows[] = {
        { "a thru loop", Line::thruLoop, 0, false },
        { "one reply doubled", Line::replyDoubled, 0, false },
        { "one Ack or Nak doubled", Line::acknowledgementDoubled, 0, false },
        { "an abandoned audition's identity reply", Line::staleIdentityReply, 0, false },
        { "B's identity reply 40 ms late", Line::secondSorvatone, 40, true },
        { "B's identity reply 100 ms late", Line::secondSorvatone, 100, true },
        { "B switched on in the middle", Line::secondSorvatone, -1, false },
        { "B never answers identity", Line::secondSorvatone, -1, true },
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
            resetInstrument();
            const auto globalBefore = instrument->getGlobalData();
            const bool withSecond = row.line == Line::secondSorvatone;
            if (withSecond)
            {
                switchOnSecond();
                if (row.identityDelayMs >= 0)
                    second->addFault({ Request::identity, -1, -1, Action::delay, row.identityDelayMs });
                else
                    second->addFault({ Request::identity, -1, -1, Action::silence, 0 });
            }
            else
            {
                switchOffSecond();
            }
            switch (row.line)
            {
                case Line::thruLoop: instrument->setThru(true); break;
                case Line::replyDoubled:
                    instrument->addFault({ Request::programDump, 17, 1, Action::twice, 0 });
                    instrument->addFault({ Request::globalDump, -1, 1, Action::twice, 0 });
                    break;
                case Line::acknowledgementDoubled:
                    instrument->addFault({ Request::programWrite, 0, 1, Action::twice, 0 });
                    instrument->addFault({ Request::programDump, 6, 1, Action::nak, 0 });
                    instrument->addFault({ Request::programDump, 6, 1, Action::twice, 0 });
                    break;
                case Line::staleIdentityReply:
                    // The audition's request went just before the exchange's; both are answered
                    // late, the audition's first.
                    instrument->addFault({ Request::identity, -1, 2, Action::delay, 50 });
                    midi::MidiDeviceManager::getInstance()->getMidi().send(svtn_test::identityRequest.data(),
                                                                           (int) svtn_test::identityRequest.size());
                    break;
                case Line::secondSorvatone: break;
            }

            LineCount line;
            std::atomic<int> dataRequests { 0 };
            // The answers the line has to have delivered before the next request goes on: each
            // request's from the instrument, and B's where it answered.
            std::atomic<int> answersDue { 0 };
            std::unique_ptr<WireTap> tap;
            if (withSecond)
                tap = std::make_unique<WireTap>(*instrument, [&](const Bytes& message) {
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
            std::unique_ptr<midi::MidiCommunicationProcess> process;
            switch (exchangeCase.exchange)
            {
                case Exchange::receiveAll: process = std::make_unique<x52718_midi::ReceiveLibraryProcess>(library); break;
                case Exchange::receiveSelection:
                    process = std::make_unique<x52718_midi::ReceiveSelectedProgramProcess>(selection, library);
                    break;
                case Exchange::writeAll:
                    library = libraryToWrite();
                    process = std::make_unique<x52718_midi::WriteLibraryProcess>(library);
                    break;
            }
            const int result = runOnItsThread(*process);
            tap.reset();

            if (! withSecond)
            {
                EXPECT_EQ(result, MidiCommunicationError::NoError);
                if (exchangeCase.exchange == Exchange::writeAll)
                    expectInstrumentHolds(library, globalBefore);
                else
                    expectLibraryHoldsTheInstrument(library,
                                                    exchangeCase.exchange == Exchange::receiveSelection ? &selection : nullptr);
                ASSERT_TRUE(settle());
                continue;
            }

            EXPECT_EQ(result, MidiCommunicationError::TwoInstruments);
            EXPECT_EQ(process->getStatusText(), x52718_midi::getErrorText(MidiCommunicationError::TwoInstruments));
            const bool writes = exchangeCase.exchange == Exchange::writeAll;
            if (! writes)
            {
                // Nothing more was asked once B had answered differently: the run ended at the
                // first request B answered, or the one after it (sent before B's answer came).
                const int firstAnswered = row.hearsFromTheStart ? 0 : exchangeCase.appearsAt;
                EXPECT_LE(dataRequests.load(), firstAnswered + 2);
            }
            // Neither the instrument's settings nor B's were written, nor any tuning; B's
            // programs only where B acknowledged the writes of them as the instrument did.
            expectSecondUnwritten(! writes);
            EXPECT_EQ(instrument->getGlobalData(), globalBefore);
            EXPECT_EQ(instrument->countReceived(Request::globalWrite), 0);
            EXPECT_EQ(instrument->countReceived(Request::scaleWrite), 0);

            ASSERT_TRUE(settle());
            EXPECT_TRUE(second->waitUntilIdle(10000));
        }
}

// An Ack carries no number: a doubled one must not answer the next write, or the write would run
// one answer ahead of the instrument and take success for a refusal. At DIN pace the copy comes
// 2.6 ms after the first, long before the next program has crossed the cable.
TEST_F(SecondInstrumentTest, ADoubledAckNeverAnswersTheNextWrite)
{
    resetInstrument();
    instrument->setWireRate(3125);
    x52718_data::LibraryData library = libraryToWrite();

    instrument->addFault({ Request::programWrite, 0, 1, Action::twice, 0 });
    instrument->addFault({ Request::programWrite, 1, 1, Action::nak, 0 });
    {
        const std::vector<unsigned int> selection { 0, 1 };
        x52718_midi::WriteSelectedProgramProcess process(selection, library);
        EXPECT_EQ(runOnItsThread(process), MidiCommunicationError::ReceiveNakOnWrite);
        EXPECT_EQ(instrument->getProgram(0), pattern(448, 9000));
        EXPECT_EQ(instrument->getProgram(1), pattern(448, 1));
    }
    ASSERT_TRUE(settle());

    instrument->clearLog();
    instrument->addFault({ Request::programWrite, 3, 1, Action::twice, 0 });
    instrument->addFault({ Request::programWrite, 5, 1, Action::nak, 0 });
    {
        const std::vector<unsigned int> selection { 3, 4, 5, 6 };
        x52718_midi::WriteSelectedProgramProcess process(selection, library);
        EXPECT_EQ(runOnItsThread(process), MidiCommunicationError::ReceiveNakOnWrite);
        // The write stopped at the refusal, with the instrument.
        EXPECT_EQ(instrument->countReceived(Request::programWrite), 3);
        EXPECT_EQ(instrument->getProgram(4), pattern(448, 9004));
        EXPECT_EQ(instrument->getProgram(6), pattern(448, 6));
    }
    ASSERT_TRUE(settle());
}

// Write ALL reads the instrument's global data right before it writes it back: a setting changed
// on the front panel while the programs were written is kept, and the favourites are written.
TEST_F(SecondInstrumentTest, APanelChangeDuringTheLibraryWriteIsKept)
{
    resetInstrument();
    auto changed = instrument->getGlobalData();
    changed[10] = (uint8_t) (changed[10] ^ 0x2A);
    instrument->addPanelChange(Request::programWrite, 100, 10, changed[10]);

    const auto library = libraryToWrite();
    x52718_midi::WriteLibraryProcess process(library);
    ASSERT_EQ(runOnItsThread(process), MidiCommunicationError::NoError);
    expectInstrumentHolds(library, changed);
    // Requests in the order the programs, the global read and write, then the tunings.
    const auto kinds = [&] {
        std::vector<Request> order;
        for (const auto& message : instrument->getReceivedMessages())
        {
            const auto kind = svtn_test::SimulatedInstrument::classify(message);
            if (order.empty() || order.back() != kind)
                order.push_back(kind);
        }
        return order;
    }();
    const std::vector<Request> expected { Request::identity, Request::programWrite, Request::globalDump,
                                          Request::globalWrite, Request::scaleWrite, Request::octaveWrite };
    EXPECT_EQ(kinds, expected);
}
