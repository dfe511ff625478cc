/*
 * Checks the byte parser of CQVWMidi by handing it chunks directly through handleReceivedBytes,
 * with no port or backend, and comparing what a RecordingMidiListener collected. `concat` builds a
 * stream from messages and `cut` splits it at chosen offsets, so the same bytes can arrive in many
 * chunkings. The cases cover system-exclusive messages split at every position and real-time bytes
 * inside them. They also cover abandoned or restarted messages, stray data bytes, no running
 * status and the CSysExBuffer size cap. Seeded random streams cut at random points close the set.
 */
#include "tests/midi/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace svtn_test;
using Event = RecordingMidiListener::Event;

namespace
{
// Members are destroyed in reverse order, so the listener goes before `midi`; clearing the
// listeners in the destructor body first leaves `midi` with no pointer to it.
struct ParsingPort
{
    ParsingPort() { midi.addListener(&listener); }
    ~ParsingPort() { midi.clearListeners(); }

    void feed(const std::vector<Bytes>& chunks)
    {
        // Each chunk is a separate call, so the parser has to carry a half-read message from one
        // call to the next.
        for (const auto& chunk : chunks)
            midi.handleReceivedBytes((int) chunk.size(), chunk.data());
    }

    CQVWMidi midi;
    RecordingMidiListener listener;
};

Bytes concat(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Positions must rise and lie within the stream; an equal pair gives an empty chunk. For a 6-byte
// stream and positions {2, 4}, the chunks are bytes [0, 2), [2, 4) and [4, 6).
std::vector<Bytes> cut(const Bytes& stream, std::vector<size_t> positions)
{
    std::vector<Bytes> chunks;
    size_t start = 0;
    // `positions` is taken by value, so appending the stream's end to close the last chunk leaves
    // the caller's vector alone.
    positions.push_back(stream.size());
    for (auto position : positions)
    {
        chunks.emplace_back(stream.begin() + (long) start, stream.begin() + (long) position);
        start = position;
    }
    return chunks;
}

const Bytes noteOn { 0x90, 0x3C, 0x64 };
const Bytes controlChange { 0xB0, 0x07, 0x7F };
const Bytes sysEx { 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x4C, 0x01, 0x02, 0x7F, 0x00, 0xF7 };
} // namespace

// Whatever the chunking inside the system-exclusive message, each message reaches the
// listeners once, whole and in order; the raw-data notices cover each chunk of it exactly.
TEST(PortParser, SysExSplitAtEveryPositionIntoTwoAndThreeChunks)
{
    const Bytes stream = concat({ noteOn, sysEx, controlChange });
    const size_t first = noteOn.size();
    // The note-on is 3 bytes and the system-exclusive message 12, so first = 3 and last = 15.
    const size_t last = first + sysEx.size(); // boundary after the F7

    // `a` runs from 4 to 14 and `b` from `a` to 14. When b == a, the message is cut into two
    // chunks, otherwise three. The note-on and the control change always stay in their own chunks.
    for (size_t a = first + 1; a < last; ++a)
        for (size_t b = a; b < last; ++b)
        {
            std::vector<size_t> positions { first, a };
            if (b > a)
                positions.push_back(b);
            positions.push_back(last);
            SCOPED_TRACE(testing::Message() << "cuts at " << a << ", " << b);

            ParsingPort port;
            port.feed(cut(stream, positions));

            EXPECT_EQ(port.listener.getMessages(), (std::vector<Bytes> { noteOn, sysEx, controlChange }));

            // One raw-data notice per chunk of the message, each as long as its chunk (the last
            // up to the F7), the last one just before the whole message.
            const auto events = port.listener.getEvents();
            std::vector<int> dataCounts;
            size_t sysExPosition = 0;
            for (size_t i = 0; i < events.size(); ++i)
            {
                if (events[i].kind == Event::sysExData)
                    dataCounts.push_back(events[i].count);
                if (events[i].kind == Event::sysEx)
                    sysExPosition = i;
            }
            // For a = 5 and b = 9 the chunks of the message are [3, 5), [5, 9) and [9, 15), so the
            // expected counts are 2, 4 and 6.
            std::vector<int> expected { (int) (a - first) };
            if (b > a)
                expected.push_back((int) (b - a));
            expected.push_back((int) (last - (b > a ? b : a)));
            EXPECT_EQ(dataCounts, expected);
            // Asserted before events[sysExPosition - 1] is read, so a missing message cannot index
            // before the start.
            ASSERT_GT(sysExPosition, 0u);
            EXPECT_EQ(events[sysExPosition - 1].kind, Event::sysExData);
        }
}

TEST(PortParser, ChunkCases)
{
    struct Case
    {
        const char* name;
        std::vector<Bytes> chunks;
        std::vector<Bytes> expected;
    };
    const std::vector<Case> cases {
        { "several messages in one chunk",
          { { 0x90, 0x3C, 0x64, 0xF0, 0x01, 0xF7, 0xB0, 0x07, 0x7F, 0xC0, 0x05 } },
          { noteOn, { 0xF0, 0x01, 0xF7 }, controlChange, { 0xC0, 0x05 } } },
        { "timing clock inside a message is delivered first and collection goes on",
          { { 0xF0, 0x7D, 0x01, 0xF8, 0x02, 0xF7 } },
          { { 0xF8 }, { 0xF0, 0x7D, 0x01, 0x02, 0xF7 } } },
        { "every real-time byte inside a message, across chunks",
          { { 0xF0, 0x7D, 0xFE }, { 0x01, 0xFA, 0xFC }, { 0xFF, 0x02, 0xF7 } },
          { { 0xFE }, { 0xFA }, { 0xFC }, { 0xFF }, { 0xF0, 0x7D, 0x01, 0x02, 0xF7 } } },
        { "a note-on abandons an unfinished message", { { 0xF0, 0x7D, 0x01, 0x90, 0x3C, 0x64 } }, { noteOn } },
        { "stray data bytes are dropped", { { 0x01, 0x02, 0x90, 0x3C, 0x64, 0x05 }, { 0x06 } }, { noteOn } },
        { "no running status", { { 0x90, 0x3C, 0x64, 0x3D, 0x64 } }, { noteOn } },
        { "a short message cut off by the chunk's end is dropped", { { 0x80, 0x3C }, { 0x00 } }, {} },
        { "an F0 inside an unfinished message starts a new one",
          { { 0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7 } },
          { { 0xF0, 0x03, 0xF7 } } },
        { "an F0 opening the next chunk starts a new one",
          { { 0xF0, 0x01, 0x02 }, { 0xF0, 0x03, 0xF7 } },
          { { 0xF0, 0x03, 0xF7 } } },
        { "a message may be its F0 alone in a chunk", { { 0xF0 }, { 0x7D }, { 0xF7 } }, { { 0xF0, 0x7D, 0xF7 } } },
    };

    // A fresh port for each case, so a message left unfinished by one case cannot run into the
    // next.
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        ParsingPort port;
        port.feed(testCase.chunks);
        EXPECT_EQ(port.listener.getMessages(), testCase.expected);
    }
}

TEST(PortParser, MessagesLongerThanTheCapAreDroppedAndTheNextOneArrives)
{
    // A message exactly at the cap, one byte over, and far over, to pin the boundary on both
    // sides.
    for (size_t length : { CSysExBuffer::maxSize, CSysExBuffer::maxSize + 1, CSysExBuffer::maxSize * 4 })
    {
        SCOPED_TRACE(length);
        Bytes big(length, 0x11);
        // Everything between the opening F0 and the closing F7 is the data byte 0x11.
        big.front() = 0xF0;
        big.back() = 0xF7;
        const Bytes stream = concat({ big, { 0xF0, 0x22, 0xF7 } });

        std::vector<size_t> positions;
        // 1000-byte chunks spread the long message over many calls; its last chunk may also carry
        // the short message after it.
        for (size_t p = 1000; p < stream.size(); p += 1000)
            positions.push_back(p);

        ParsingPort port;
        port.feed(cut(stream, positions));

        const auto messages = port.listener.getMessages();
        // A message at the cap arrives whole; above it, it is dropped, and the short message after
        // it still arrives.
        if (length <= CSysExBuffer::maxSize)
            EXPECT_EQ(messages, (std::vector<Bytes> { big, { 0xF0, 0x22, 0xF7 } }));
        else
            EXPECT_EQ(messages, (std::vector<Bytes> { { 0xF0, 0x22, 0xF7 } }));
    }
}

// A long random stream of short messages, system-exclusive messages with real-time bytes
// inside, and real-time bytes between them, cut anywhere except inside a short message:
// everything arrives once and in order.
TEST(PortParser, RandomStreamsSurviveAnyChunking)
{
    // A fixed seed makes every round repeat exactly, so a failing round can be run again.
    std::mt19937 random(20261214);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    for (int round = 0; round < 50; ++round)
    {
        Bytes stream;
        std::vector<Bytes> expected;
        std::vector<size_t> allowedCuts;
        for (int m = 0; m < 40; ++m)
        {
            allowedCuts.push_back(stream.size());
            // Kind 0 is a channel message, kind 1 a lone real-time byte and kind 2 a
            // system-exclusive message.
            const int kind = pick(0, 2);
            if (kind == 0)
            {
                // Status bytes run from 0x80 to 0x80 + 0x5F = 0xDF; getMessageLength trims
                // two-byte kinds, so 0xC3 keeps 2 bytes and 0x90 keeps 3.
                const Bytes message { (uint8_t) (0x80 + pick(0, 0x5F)), (uint8_t) pick(0, 0x7F), (uint8_t) pick(0, 0x7F) };
                const Bytes shortened(message.begin(), message.begin() + CQVWMidiParser::getMessageLength(message[0]));
                stream.insert(stream.end(), shortened.begin(), shortened.end());
                expected.push_back(shortened);
            }
            else if (kind == 1)
            {
                stream.push_back((uint8_t) pick(0xF8, 0xFF));
                expected.push_back({ stream.back() });
            }
            else
            {
                Bytes message { 0xF0 };
                const int length = pick(0, 600);
                for (int i = 0; i < length; ++i)
                {
                    // A cut is allowed before each byte position inside the message, so chunks can
                    // end anywhere within it.
                    allowedCuts.push_back(stream.size() + message.size());
                    // About one step in 51 writes a real-time byte instead of a data byte. The
                    // part of the message built so far is flushed first, so the real-time byte
                    // lands at that point. It is expected ahead of the message it sits in, which
                    // is pushed only once finished.
                    if (pick(0, 50) == 0)
                    {
                        // Interleaved real-time bytes are delivered before the message they sit in.
                        const auto realtime = (uint8_t) pick(0xF8, 0xFF);
                        stream.insert(stream.end(), message.begin(), message.end());
                        message.clear();
                        stream.push_back(realtime);
                        expected.push_back({ realtime });
                        // This step adds no data byte, so the message ends up shorter than
                        // `length`.
                        continue;
                    }
                    message.push_back((uint8_t) pick(0, 0x7F));
                }
                message.push_back(0xF7);
                stream.insert(stream.end(), message.begin(), message.end());
                // Rebuild the whole message as delivered: the stream minus its real-time bytes.
                Bytes whole;
                // Scans back to the latest F0, the start of this message, since data bytes stay
                // below 0x80. It then keeps every byte below 0xF8, so the real-time bytes drop
                // out.
                for (size_t i = stream.size(); i-- > 0;)
                    if (stream[i] == 0xF0)
                    {
                        for (size_t j = i; j < stream.size(); ++j)
                            if (stream[j] < 0xF8)
                                whole.push_back(stream[j]);
                        break;
                    }
                expected.push_back(whole);
            }
        }

        std::vector<size_t> positions;
        for (auto position : allowedCuts)
            if (position > 0 && pick(0, 3) == 0)
                positions.push_back(position);
        // `cut` needs rising offsets, so the kept positions are sorted and repeats removed.
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

        ParsingPort port;
        port.feed(cut(stream, positions));
        ASSERT_EQ(port.listener.getMessages(), expected) << "round " << round;
    }
}
