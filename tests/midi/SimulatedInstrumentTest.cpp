// The simulated instrument is the yardstick of every protocol test, so its own replies are
// checked here byte by byte against the wire format.

#include "tools/simulator/SimulatedInstrument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace svtn_test;
using Bytes = SimulatedInstrument::Bytes;
using Request = SimulatedInstrument::Request;
using Action = SimulatedInstrument::Action;

namespace
{
// Collects what the instrument sends, chunk by chunk.
class Wire
{
public:
    // The output callback may run on the instrument's own thread, so every touch of the chunk list
    // is under the mutex.
    explicit Wire(SimulatedInstrument& instrumentToUse) : instrument(instrumentToUse)
    {
        instrument.setOutput([this](const uint8_t* data, size_t size) {
            std::lock_guard<std::mutex> lock(mutex);
            chunks.emplace_back(data, data + size);
        });
    }
    // Clears the output so the instrument cannot call back into a Wire that no longer exists.
    ~Wire() { instrument.setOutput({}); }

    // Sends the request and returns every chunk the instrument put out in answer.
    std::vector<Bytes> ask(const Bytes& request)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Chunks left over from an earlier request are dropped, so the answer holds only what
            // this request produced.
            chunks.clear();
        }
        instrument.receiveBytes(request.data(), request.size());
        // Waiting until idle is what makes the answer complete; a reply still being sent would be
        // missing from the copy.
        EXPECT_TRUE(instrument.waitUntilIdle(10000));
        std::lock_guard<std::mutex> lock(mutex);
        return chunks;
    }

    Bytes askOne(const Bytes& request)
    {
        const auto answer = ask(request);
        // Anything other than exactly one chunk gives an empty result, so a split, doubled or
        // missing reply fails the comparison.
        return answer.size() == 1 ? answer.front() : Bytes {};
    }

private:
    SimulatedInstrument& instrument;
    std::mutex mutex;
    std::vector<Bytes> chunks;
};

// The channel goes into the low four bits of the third byte: channel 5 gives 0x35.
Bytes header(uint8_t function, uint8_t channel = 0) { return { 0xF0, 0x7D, (uint8_t) (0x30 | channel), 0x00, 0x0A, 0x5E, function }; }

Bytes message(uint8_t function, const Bytes& body, uint8_t channel = 0)
{
    auto bytes = header(function, channel);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.push_back(0xF7);
    return bytes;
}

Bytes slice(const Bytes& bytes, size_t from, size_t count) { return Bytes(bytes.begin() + (long) from, bytes.begin() + (long) (from + count)); }

const Bytes ack = message(0x23, {});
const Bytes nak = message(0x24, {});
} // namespace

// Each group of up to seven bytes becomes a byte holding their top bits, then the seven bytes with
// the top bit cleared: 0x80 first gives 0x01 and then 0x00.
TEST(SimulatedInstrument, PacksSevenBytesIntoEight)
{
    const Bytes plain { 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 };
    const Bytes packed { 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 };
    EXPECT_EQ(SimulatedInstrument::pack7(plain.data(), plain.size()), packed);
    EXPECT_EQ(SimulatedInstrument::unpack7(packed.data(), packed.size(), 7), plain);

    Bytes program(448), global(96);
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = (uint8_t) (i * 37);
    // 448 bytes are 64 full groups of seven, 64 x 8 = 512 bytes; 96 bytes are 13 full groups (104
    // bytes) plus 5 left over, packed as 1 + 5, giving 110.
    EXPECT_EQ(SimulatedInstrument::pack7(program.data(), 448).size(), 512u);
    EXPECT_EQ(SimulatedInstrument::pack7(global.data(), 96).size(), 110u);
    const auto round = SimulatedInstrument::pack7(program.data(), 448);
    EXPECT_EQ(SimulatedInstrument::unpack7(round.data(), round.size(), 448), program);
}

TEST(SimulatedInstrument, AnswersEveryRequestWithTheInstrumentsReply)
{
    SimulatedInstrument instrument;
    Wire wire(instrument);

    // The identity request sent to all channels is answered with the instrument's own channel,
    // 0x00 here.
    EXPECT_EQ(wire.askOne({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }),
              (Bytes { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x7D, 0x5E, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 }));
    EXPECT_EQ(wire.askOne({ 0xF0, 0x7D, 0x50, 0x00, 0x05, 0xF7 }),
              (Bytes { 0xF0, 0x7D, 0x50, 0x01, 0x00, 0x05, 0x5E, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 }));

    const auto globalDump = wire.askOne(message(0x0E, {}));
    // 7 header bytes, 110 packed bytes for the 96 global bytes, and F7 make 118.
    ASSERT_EQ(globalDump.size(), 118u);
    EXPECT_EQ(slice(globalDump, 0, 7), header(0x51));
    EXPECT_EQ(SimulatedInstrument::unpack7(globalDump.data() + 7, 110, 96), instrument.getGlobalData());

    // Program numbers travel as two seven-bit bytes, low first: 0x16 + 0x01 x 128 = 150.
    const auto programDump = wire.askOne(message(0x1C, { 0x16, 0x01 })); // program 150
    // 7 header bytes, 2 number bytes, 512 packed bytes and F7 make 522.
    ASSERT_EQ(programDump.size(), 522u);
    EXPECT_EQ(slice(programDump, 0, 9), (Bytes { 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x4C, 0x16, 0x01 }));
    const auto program = SimulatedInstrument::unpack7(programDump.data() + 9, 512, 448);
    EXPECT_EQ(program, instrument.getProgram(150));
    // The first 12 bytes of a program are read as its name.
    EXPECT_EQ(juce::String((const char*) program.data(), 12), "PROGSim 150");

    const auto scaleDump = wire.askOne(message(0x14, { 0x02 }));
    // Scales are sent unpacked: 7 header bytes, the scale number, 384 bytes and F7 make 393.
    ASSERT_EQ(scaleDump.size(), 393u);
    EXPECT_EQ(slice(scaleDump, 0, 8), (Bytes { 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x44, 0x02 }));
    EXPECT_EQ(slice(scaleDump, 8, 384), instrument.getScale(2));

    const auto octaveDump = wire.askOne(message(0x15, { 0x05 }));
    ASSERT_EQ(octaveDump.size(), 45u);
    EXPECT_EQ(octaveDump[7], 0x05);
    EXPECT_EQ(slice(octaveDump, 8, 36), instrument.getOctave(5));

    const auto currentDump = wire.askOne(message(0x10, {}));
    // The current program's dump has no number bytes, so it is two bytes shorter than a stored
    // program's: 7 + 512 + 1 = 520.
    ASSERT_EQ(currentDump.size(), 520u);
    EXPECT_EQ(SimulatedInstrument::unpack7(currentDump.data() + 7, 512, 448), instrument.getEditProgram());

    // Requests it cannot serve are refused.
    EXPECT_EQ(wire.askOne(message(0x1C, { 0x48, 0x01 })), nak); // program 200
    EXPECT_EQ(wire.askOne(message(0x14, { 0x06 })), nak);
    EXPECT_EQ(wire.askOne(message(0x1C, { 0x01 })), nak);       // too short
    // An unknown function gets no answer at all, not even a Nak.
    EXPECT_TRUE(wire.ask(message(0x33, {})).empty());           // unknown function
}

TEST(SimulatedInstrument, StoresWhatIsWrittenAndAcknowledges)
{
    SimulatedInstrument instrument;
    Wire wire(instrument);

    Bytes program(448);
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = (uint8_t) (255 - i % 256);
    Bytes body { 0x07, 0x00 };
    const auto packed = SimulatedInstrument::pack7(program.data(), program.size());
    body.insert(body.end(), packed.begin(), packed.end());
    EXPECT_EQ(wire.askOne(message(0x4C, body)), ack);
    EXPECT_EQ(instrument.getProgram(7), program);

    // Without number bytes the packed program goes to the edit buffer instead of a stored slot.
    EXPECT_EQ(wire.askOne(message(0x40, packed)), ack);
    EXPECT_EQ(instrument.getEditProgram(), program);

    Bytes scale(384, 0x11), octave(36, 0x22);
    // Scale number 0x7F writes the edit scale; getEditScale is checked rather than a stored scale.
    Bytes scaleBody { 0x7F };
    scaleBody.insert(scaleBody.end(), scale.begin(), scale.end());
    EXPECT_EQ(wire.askOne(message(0x44, scaleBody)), ack);
    EXPECT_EQ(instrument.getEditScale(), scale);
    Bytes octaveBody { 0x03 };
    octaveBody.insert(octaveBody.end(), octave.begin(), octave.end());
    EXPECT_EQ(wire.askOne(message(0x45, octaveBody)), ack);
    EXPECT_EQ(instrument.getOctave(3), octave);

    Bytes global(96, 0x9C);
    // 0x9C has its top bit set, so the global write only round-trips if the instrument unpacks it.
    EXPECT_EQ(wire.askOne(message(0x51, SimulatedInstrument::pack7(global.data(), 96))), ack);
    EXPECT_EQ(instrument.getGlobalData(), global);

    // A dump one byte short is refused and changes nothing.
    body.pop_back();
    // Dropping the last packed byte leaves 511 data bytes; the whole write is refused and program
    // 7 keeps the earlier bytes.
    EXPECT_EQ(wire.askOne(message(0x4C, body)), nak);
    EXPECT_EQ(instrument.getProgram(7), program);
}

TEST(SimulatedInstrument, AnswersOnlyItsOwnChannelAndFamily)
{
    SimulatedInstrument instrument;
    instrument.setGlobalChannel(5);
    instrument.setMemberCode(8);
    Wire wire(instrument);

    // The instrument listens on channel 5 only, so channel 0 is ignored even for a request it
    // would otherwise answer.
    EXPECT_TRUE(wire.ask(message(0x0E, {}, 0)).empty());
    EXPECT_EQ(wire.askOne(message(0x0E, {}, 5)).size(), 118u);
    EXPECT_TRUE(wire.ask({ 0xF0, 0x7D, 0x35, 0x00, 0x5E, 0x0A, 0x0E, 0xF7 }).empty()); // family bytes swapped

    // The identity request is answered on the instrument's own channel, with the member code set
    // above at byte 8.
    const auto identity = wire.askOne({ 0xF0, 0x7E, 0x05, 0x06, 0x01, 0xF7 });
    ASSERT_EQ(identity.size(), 15u);
    EXPECT_EQ(identity[2], 0x05);
    EXPECT_EQ(identity[8], 0x08);
    // An identity request for channel 3 is not for this instrument and gets no answer.
    EXPECT_TRUE(wire.ask({ 0xF0, 0x7E, 0x03, 0x06, 0x01, 0xF7 }).empty());
}

TEST(SimulatedInstrument, FaultRules)
{
    SimulatedInstrument instrument;
    Wire wire(instrument);
    // Both are program dump requests, programs 17 and 18 with a zero high byte.
    const auto request17 = message(0x1C, { 17, 0 });
    const auto request18 = message(0x1C, { 18, 0 });

    // Silent twice for program 17, then answering again; other numbers unaffected.
    instrument.addFault({ Request::programDump, 17, 2, Action::silence, 0 });
    // The fault's count of 2 is spent only by requests for program 17; the request for 18 in
    // between is answered and leaves it untouched.
    EXPECT_TRUE(wire.ask(request17).empty());
    EXPECT_EQ(wire.askOne(request18).size(), 522u);
    EXPECT_TRUE(wire.ask(request17).empty());
    EXPECT_EQ(wire.askOne(request17).size(), 522u);

    // Truncated: the reply cut to the given length, still ending in F7.
    instrument.addFault({ Request::programDump, -1, 1, Action::truncate, 521 });
    const auto cut = wire.askOne(request18);
    ASSERT_EQ(cut.size(), 521u);
    EXPECT_EQ(cut.back(), 0xF7);

    // Stale: another program's dump first, then the one asked for.
    instrument.addFault({ Request::programDump, -1, 1, Action::stale, 3 });
    const auto both = wire.ask(request18);
    ASSERT_EQ(both.size(), 2u);
    // Byte 7 of a program dump is the low byte of its number, so this shows program 3's dump
    // arriving before program 18's.
    EXPECT_EQ(both[0][7], 3);
    EXPECT_EQ(both[1][7], 18);

    // Stale and silent: only the other program's dump.
    instrument.addFault({ Request::scaleDump, -1, 1, Action::stale, 4 });
    instrument.addFault({ Request::scaleDump, -1, 1, Action::silence, 0 });
    const auto staleOnly = wire.ask(message(0x14, { 1 }));
    ASSERT_EQ(staleOnly.size(), 1u);
    EXPECT_EQ(staleOnly[0][7], 4);

    // Refused: a negative acknowledgement and nothing stored.
    instrument.addFault({ Request::octaveWrite, -1, 1, Action::nak, 0 });
    const auto before = instrument.getOctave(0);
    Bytes body { 0x00 };
    // The body is the octave number 0 followed by 36 bytes of 0x01.
    body.resize(37, 0x01);
    EXPECT_EQ(wire.askOne(message(0x45, body)), nak);
    EXPECT_EQ(instrument.getOctave(0), before);
    // The Nak fault had a count of one, so the same write is accepted the second time.
    EXPECT_EQ(wire.askOne(message(0x45, body)), ack);

    // Late: the reply leaves later than asked.
    instrument.addFault({ Request::identity, -1, 1, Action::delay, 60 });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(wire.askOne({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }).size(), 15u);
    // The reply must not come before the 60 ms delay has passed since the request.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));

    // Silent altogether.
    instrument.setSilent(true);
    // Once set silent, the instrument answers nothing, whatever its faults.
    EXPECT_TRUE(wire.ask({ 0xF0, 0x7D, 0x50, 0x00, 0x00, 0xF7 }).empty());
}

TEST(SimulatedInstrument, SplitsAndInterleavesItsReplies)
{
    SimulatedInstrument instrument;
    Wire wire(instrument);
    const auto plain = wire.askOne(message(0x1C, { 1, 0 }));

    // Cuts are made at offsets 1, 7 and 300 in order, so the 522-byte dump arrives as pieces of 1,
    // 6, 293 and 222 bytes.
    instrument.setSplitOffsets({ 300, 1, 7 });
    const auto split = wire.ask(message(0x1C, { 1, 0 }));
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[0].size(), 1u);
    EXPECT_EQ(split[1].size(), 6u);
    EXPECT_EQ(split[2].size(), 293u);
    Bytes joined;
    for (const auto& chunk : split)
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    EXPECT_EQ(joined, plain);

    instrument.setSplitOffsets({});
    // A clock byte after every 100 reply bytes gives 5 of them in a 522-byte dump; the note-on and
    // note-off go out as chunks before and after it.
    instrument.setRealtimeInterleave(0xF8, 100);
    instrument.setNoteInterleave(true);
    const auto interleaved = wire.ask(message(0x1C, { 1, 0 }));
    ASSERT_EQ(interleaved.size(), 3u);
    EXPECT_EQ(interleaved[0], (Bytes { 0x90, 0x3C, 0x64 }));
    EXPECT_EQ(interleaved[2], (Bytes { 0x80, 0x3C, 0x00 }));
    const auto& stream = interleaved[1];
    EXPECT_EQ(stream.front(), 0xF0);
    EXPECT_EQ(stream.back(), 0xF7);
    EXPECT_EQ(std::count(stream.begin(), stream.end(), 0xF8), 5);
    Bytes withoutClock;
    std::copy_if(stream.begin(), stream.end(), std::back_inserter(withoutClock), [](uint8_t b) { return b != 0xF8; });
    // Clock bytes may sit inside a system-exclusive message; taking them out must give back
    // exactly the plain dump.
    EXPECT_EQ(withoutClock, plain);
}

TEST(SimulatedInstrument, LogsEveryMessageInOrderWhateverTheChunking)
{
    SimulatedInstrument instrument;
    // The note-on is split across chunks, a clock byte sits inside the identity request, and the
    // lone 0x01 after the F7 has no status in force.
    const std::vector<Bytes> chunks { { 0x90, 0x3C }, { 0x64, 0xF0, 0x7E, 0xF8, 0x7F }, { 0x06, 0x01, 0xF7, 0x01, 0xC0 }, { 0x05 } };
    for (const auto& chunk : chunks)
        instrument.receiveBytes(chunk.data(), chunk.size());

    EXPECT_EQ(instrument.getReceivedMessages(),
              (std::vector<Bytes> { { 0x90, 0x3C, 0x64 }, { 0xF8 }, { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }, { 0xC0, 0x05 } }));
    EXPECT_EQ(instrument.countReceived(Request::identity), 1);
    // Request::any counts every logged message, the note and clock included.
    EXPECT_EQ(instrument.countReceived(Request::any), 4);
    instrument.clearLog();
    EXPECT_EQ(instrument.getReceivedCount(), 0u);
}

TEST(SimulatedInstrument, PacesBothDirectionsAtTheWireRate)
{
    using Clock = std::chrono::steady_clock;
    // At 3125 bytes a second each byte takes 320 us, so the 522-byte write takes about 167 ms to
    // cross.
    constexpr int rate = 3125; // DIN MIDI: 320 us a byte
    auto wireTime = [](size_t bytes) { return std::chrono::microseconds((long long) bytes * 320); };

    SimulatedInstrument instrument;
    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, Bytes>> pieces;
    instrument.setOutput([&](const uint8_t* data, size_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        pieces.emplace_back(Clock::now(), Bytes(data, data + size));
    });
    instrument.setWireRate(rate);

    // A program write (522 bytes) and a request for the same program back (10 bytes), sent at once.
    Bytes program(448);
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = (uint8_t) (i * 11);
    Bytes body { 0x05, 0x00 };
    const auto packed = SimulatedInstrument::pack7(program.data(), program.size());
    body.insert(body.end(), packed.begin(), packed.end());
    const auto write = message(0x4C, body);
    const auto request = message(0x1C, { 0x05, 0x00 });
    Bytes both = write;
    both.insert(both.end(), request.begin(), request.end());

    const auto start = Clock::now();
    instrument.receiveBytes(both.data(), both.size());

    // Not heard before its last byte is across; the answers follow within a generous bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto heardEarly = instrument.getReceivedCount();
    // Only checked when the sleep really ended inside the write's wire time; on a slow machine the
    // write may already be in and heard.
    if (Clock::now() - start < wireTime(write.size()))
    {
        EXPECT_EQ(heardEarly, 0u);
    }
    ASSERT_TRUE(instrument.waitUntilIdle(10000));
    EXPECT_EQ(instrument.getProgram(5), program);

    instrument.setOutput({});
    Bytes stream;
    size_t firstEarly = 0; // bytes out by the first piece that came too soon
    for (const auto& piece : pieces)
    {
        stream.insert(stream.end(), piece.second.begin(), piece.second.end());
        // No byte leaves before the cable could have carried it: the acknowledgement starts once
        // the write is in, the dump once the request is in and the acknowledgement out.
        const size_t sent = stream.size();
        // The Ack cannot start before the 522-byte write is in, and each of its bytes needs its
        // own time; dump bytes come after all 532 received bytes and the Ack, so the first dump
        // byte is bounded by 532 + 1 bytes, about 170.6 ms.
        const size_t bound = sent <= ack.size() ? write.size() + sent : both.size() + sent - ack.size();
        // Only the first early piece is kept; its running byte count shows where pacing first
        // failed, and zero means none did.
        if (firstEarly == 0 && piece.first - start < wireTime(bound))
            firstEarly = sent;
    }
    EXPECT_EQ(firstEarly, 0u);
    // The dump of what was written has the bytes of the write itself.
    Bytes expected = ack;
    expected.insert(expected.end(), write.begin(), write.end());
    // The Ack comes first, then the dump of program 5, which equals the write message byte for
    // byte.
    EXPECT_EQ(stream, expected);
    // More than ten pieces shows the output was paced out over time, not handed over as two whole
    // replies.
    EXPECT_GT(pieces.size(), 10u);
}
