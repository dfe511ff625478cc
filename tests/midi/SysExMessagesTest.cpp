/*
 * Tests the system-exclusive codec by checking its output byte for byte and feeding each built
 * message back through the classifier. Each test builds messages through SysEx, then checks their
 * sizes, exact bytes and what SysEx::analyze reports for them. They share only the family code and
 * the helpers defined here. The other tests also cut, reorder or alter bytes to show which changes
 * the classifier rejects and which it ignores.
 */
#include "midi/AnalyzedInformation.h"
#include "midi/SysExMessages.h"
#include "tests/support/InstrumentRig.h"

#include <gtest/gtest.h>

#include <vector>

using x52718_midi::AnalyzedInformation;
namespace SysEx = x52718_midi::SysEx;

namespace
{
// 2654 is 0x0A5E, and the request bytes below carry it as 0x0A then 0x5E at offsets 4 and 5.
constexpr int instrumentFamily = 2654;

using proto_test::bytesOf;

// Classifies against the test family, so a message with other family bytes comes back as None.
AnalyzedInformation analyze(const std::vector<uint8_t>& bytes)
{
    return SysEx::analyze(bytes.data(), bytes.size(), instrumentFamily);
}

// Pads with the fill byte when growing, and drops the tail when shrinking, as the 14-byte identity
// reply below does.
std::vector<uint8_t> resized(std::vector<uint8_t> bytes, size_t length, uint8_t fill = 0x11)
{
    bytes.resize(length, fill);
    return bytes;
}

// Uses (i * 37 + seed) & 0xFF, so many bytes have the top bit set; i = 4 with seed 0 gives 148,
// for example. That makes packing and masking change the data.
juce::MemoryBlock blockPattern(size_t size, int seed)
{
    juce::MemoryBlock block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) ((i * 37 + (size_t) seed) & 0xFF);
    return block;
}
} // namespace

TEST(SysExMessages, Pack7GroupsSevenBytesBehindAHeaderOfTheirTopBits)
{
    const uint8_t source[] = { 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 };
    const auto packed = SysEx::pack7(source, sizeof(source));
    // Only the first source byte has its top bit set, so the leading byte that holds the top bits
    // is 0x01. The 0x80 then goes out as 0x00.
    EXPECT_EQ(bytesOf(packed), (std::vector<uint8_t>{ 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 }));
    const auto unpacked = SysEx::unpack7(packed.getData(), packed.getSize(), 7);
    EXPECT_EQ(bytesOf(unpacked), std::vector<uint8_t>(source, source + 7));
}

// The expected sizes follow from one extra byte per group of seven. 448 bytes make 64 groups and
// pack to 512. 96 bytes make 13 whole groups plus 5 bytes, so 13 * 8 + 6 = 110.
TEST(SysExMessages, Pack7SizesAndRoundTripOfProgramAndGlobalData)
{
    for (const int size : { SysEx::programDataSize, SysEx::globalDataSize })
    {
        const auto data = blockPattern((size_t) size, size);
        const auto packed = SysEx::pack7(data.getData(), data.getSize());
        EXPECT_EQ((int) packed.getSize(), size == SysEx::programDataSize ? 512 : 110);
        for (size_t i = 0; i < packed.getSize(); ++i)
            ASSERT_LT((uint8_t) packed[i], 0x80);
        EXPECT_EQ(SysEx::unpack7(packed.getData(), packed.getSize(), (size_t) size), data);
    }
}

TEST(SysExMessages, RequestsAreByteExact)
{
    EXPECT_EQ(bytesOf(SysEx::identityRequest()), (std::vector<uint8_t>{ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }));
    // The third byte is 0x30 plus the channel, so channel 3 gives 0x33 and channel 15 gives 0x3F.
    // Program 150 goes out in two 7-bit bytes, low first: 0x16 + 0x01 * 128 = 150.
    EXPECT_EQ(bytesOf(SysEx::programDataDumpRequest(3, instrumentFamily, 150)),
              (std::vector<uint8_t>{ 0xF0, 0x7D, 0x33, 0x00, 0x0A, 0x5E, 0x1C, 0x16, 0x01, 0xF7 }));
    EXPECT_EQ(bytesOf(SysEx::globalDataDumpRequest(0, instrumentFamily)),
              (std::vector<uint8_t>{ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x0E, 0xF7 }));
    EXPECT_EQ(bytesOf(SysEx::tuneScaleDataDumpRequest(15, instrumentFamily, 5)),
              (std::vector<uint8_t>{ 0xF0, 0x7D, 0x3F, 0x00, 0x0A, 0x5E, 0x14, 0x05, 0xF7 }));
    EXPECT_EQ(bytesOf(SysEx::tuneOctDataDumpRequest(0, instrumentFamily, 2)),
              (std::vector<uint8_t>{ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x15, 0x02, 0xF7 }));
}

TEST(SysExMessages, DumpsHaveTheirLengthsMasksAndRoundTripThroughTheClassifier)
{
    const auto program = blockPattern(448, 1);
    const auto scale = blockPattern(384, 2);
    const auto octave = blockPattern(36, 3);
    const auto global = blockPattern(96, 4);

    const auto programDump = SysEx::programDataDump(0, instrumentFamily, 199, program);
    // 522 bytes are the 512 packed data bytes plus 10 others. The current-program dump has no
    // program number and comes to 520, and the global dump comes to 110 + 8 = 118.
    ASSERT_EQ(programDump.getSize(), 522u);
    auto info = SysEx::analyze((const uint8_t*) programDump.getData(), programDump.getSize(), instrumentFamily);
    EXPECT_EQ(info.kind, AnalyzedInformation::ProgramDataDump);
    EXPECT_EQ(info.parameter, 199);
    EXPECT_EQ(info.data, program);

    const auto current = SysEx::currentProgramDataDump(0, instrumentFamily, program);
    ASSERT_EQ(current.getSize(), 520u);
    info = SysEx::analyze((const uint8_t*) current.getData(), current.getSize(), instrumentFamily);
    EXPECT_EQ(info.kind, AnalyzedInformation::CurrentProgramDataDump);
    EXPECT_EQ(info.data, program);

    const auto globalDump = SysEx::globalDataDump(0, instrumentFamily, global);
    ASSERT_EQ(globalDump.getSize(), 118u);
    info = SysEx::analyze((const uint8_t*) globalDump.getData(), globalDump.getSize(), instrumentFamily);
    EXPECT_EQ(info.kind, AnalyzedInformation::GlobalDataDump);
    EXPECT_EQ(info.data, global);

    const auto octaveDump = SysEx::tuneOctDataDump(0, instrumentFamily, 2, octave);
    const auto octaveBytes = bytesOf(octaveDump);
    // Tuning data is not packed: 36 bytes plus 9 others make 45, and each data byte only loses its
    // top bit.
    ASSERT_EQ(octaveBytes.size(), 45u);
    EXPECT_EQ(octaveBytes[6], 0x45);
    EXPECT_EQ(octaveBytes[7], 0x02);
    for (size_t i = 0; i < 36; ++i)
        EXPECT_EQ(octaveBytes[8 + i], (uint8_t) octave[i] & 0x7F);
    EXPECT_EQ(octaveBytes.back(), 0xF7);
    info = analyze(octaveBytes);
    EXPECT_EQ(info.kind, AnalyzedInformation::TuneOctDataDump);
    EXPECT_EQ(info.parameter, 2);

    const auto scaleDump = SysEx::tuneScaleDataDump(0, instrumentFamily, SysEx::editBufferSlot, scale);
    // 384 + 9 = 393. The edit-buffer slot comes back from the classifier as parameter 0x7F.
    ASSERT_EQ(scaleDump.getSize(), 393u);
    info = SysEx::analyze((const uint8_t*) scaleDump.getData(), scaleDump.getSize(), instrumentFamily);
    EXPECT_EQ(info.kind, AnalyzedInformation::TuneScaleDataDump);
    EXPECT_EQ(info.parameter, 0x7F);
    ASSERT_EQ(info.data.getSize(), 384u);
    // Only the low seven bits of each scale byte survive the round trip.
    for (size_t i = 0; i < 384; ++i)
        ASSERT_EQ((uint8_t) info.data[i], (uint8_t) scale[i] & 0x7F);
}

// Removing the byte before F7 moves F7 into the last payload position. Each kind must then report
// Broken with no data, never a shorter dump.
TEST(SysExMessages, EveryDumpNeedsItsWholeLengthIncludingTheClosingByte)
{
    struct Case
    {
        juce::MemoryBlock dump;
        int kind;
    };
    const Case cases[] = {
        { SysEx::programDataDump(0, instrumentFamily, 3, blockPattern(448, 5)), AnalyzedInformation::ProgramDataDump },
        { SysEx::currentProgramDataDump(0, instrumentFamily, blockPattern(448, 6)), AnalyzedInformation::CurrentProgramDataDump },
        { SysEx::globalDataDump(0, instrumentFamily, blockPattern(96, 7)), AnalyzedInformation::GlobalDataDump },
        { SysEx::tuneScaleDataDump(0, instrumentFamily, 1, blockPattern(384, 8)), AnalyzedInformation::TuneScaleDataDump },
        { SysEx::tuneOctDataDump(0, instrumentFamily, 1, blockPattern(36, 9)), AnalyzedInformation::TuneOctDataDump },
    };
    for (const auto& c : cases)
    {
        auto bytes = bytesOf(c.dump);
        EXPECT_EQ(analyze(bytes).kind, c.kind);
        // One byte short: the F7 lands on the last payload position.
        bytes.erase(bytes.end() - 2);
        // Offset 6 is the byte that tells the dump kinds apart, printed to show which case failed.
        EXPECT_EQ(analyze(bytes).kind, AnalyzedInformation::Broken) << "function " << (int) bytes[6];
        EXPECT_EQ(analyze(bytes).data.getSize(), 0u);
    }
}

TEST(SysExMessages, ClassifierRejectsForeignAndMalformedMessages)
{
    const std::vector<uint8_t> globalRequest{ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x0E, 0xF7 };
    EXPECT_EQ(analyze(globalRequest).kind, AnalyzedInformation::GlobalDataRequest);

    auto wrongFormat = globalRequest;
    // Changing the high nibble of byte 2 makes the message foreign.
    wrongFormat[2] = 0x40;
    EXPECT_EQ(analyze(wrongFormat).kind, AnalyzedInformation::None);

    auto reversedFamily = globalRequest;
    std::swap(reversedFamily[4], reversedFamily[5]);
    // The family must match in order, so 0x5E 0x0A is a different family.
    EXPECT_EQ(analyze(reversedFamily).kind, AnalyzedInformation::None);

    auto otherMaker = globalRequest;
    otherMaker[1] = 0x41;
    EXPECT_EQ(analyze(otherMaker).kind, AnalyzedInformation::None);

    auto channelIgnored = globalRequest;
    // The low nibble of byte 2 and the whole of byte 3 are not checked.
    channelIgnored[2] = 0x3B;
    channelIgnored[3] = 0x55;
    EXPECT_EQ(analyze(channelIgnored).kind, AnalyzedInformation::GlobalDataRequest);

    // A request with no function byte, or with an unknown one, is None.
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0xF7 }).kind, AnalyzedInformation::None);
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x7A, 0xF7 }).kind, AnalyzedInformation::None);

    // Tuning slots 0 to 5 are accepted, and slot 6 is rejected for scales and octaves alike.
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x14, 0x06, 0xF7 }).kind, AnalyzedInformation::None);
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x14, 0x05, 0xF7 }).kind, AnalyzedInformation::TuneScaleDataRequest);
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x15, 0x06, 0xF7 }).kind, AnalyzedInformation::None);

    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x23, 0xF7 }).kind, AnalyzedInformation::Ack);
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x24, 0xF7 }).kind, AnalyzedInformation::Nak);
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x26, 0xF7 }).kind, AnalyzedInformation::IgnoredReply);

    // A program dump request too short for its second number byte reads nothing beyond the end.
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x1C, 0x05 }).kind, AnalyzedInformation::ProgramDataRequest);
    // A whole program request gives back the two-byte number built above.
    EXPECT_EQ(analyze({ 0xF0, 0x7D, 0x30, 0x00, 0x0A, 0x5E, 0x1C, 0x16, 0x01, 0xF7 }).parameter, 150);
}

// The reply is kept whole in data. Any other length, the request form, or byte 4 set to 0x01 gives
// None.
TEST(SysExMessages, IdentityReplyNeedsFifteenBytesAndFunction0602)
{
    const std::vector<uint8_t> reply{ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x7D, 0x5E, 0x0A, 0x08, 0x00, 1, 2, 3, 4, 0xF7 };
    const auto info = analyze(reply);
    EXPECT_EQ(info.kind, AnalyzedInformation::DeviceInquiryReply);
    EXPECT_EQ(bytesOf(info.data), reply);

    // Truncating to 14 bytes drops the closing F7 along with the length.
    EXPECT_EQ(analyze(resized(reply, 14)).kind, AnalyzedInformation::None);
    EXPECT_EQ(analyze({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }).kind, AnalyzedInformation::None);
    auto heardRequest = reply;
    heardRequest[4] = 0x01;
    EXPECT_EQ(analyze(heardRequest).kind, AnalyzedInformation::None);
}
