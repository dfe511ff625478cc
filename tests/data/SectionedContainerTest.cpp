/*
 * Pins down the sectioned container format and checks that it reads back intact.
 * SerializedSectionDataWriter takes sections through addSection and a container tag through
 * finish(). The result is a 32-byte container header followed by each section's own 32-byte header
 * and its bytes. SerializedSectionDataReader parses that back into the tag and the ordered
 * sections. The tests fix the exact bytes, writing after existing bytes, and ignoring trailing
 * bytes. They also check refusal of truncated or oversized input, how SerializedDataHeaderReader
 * handles a short header, and that random input never crashes the reader.
 */
#include "data/SerializedDataHeaderReader.h"
#include "data/SerializedSectionDataReader.h"
#include "data/SerializedSectionDataWriter.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using data::SerializedData;
using data::SerializedSectionDataReader;
using data::SerializedSectionDataWriter;
using data_test::bytesOf;
using data_test::readUint32;
using data_test::writeUint32;

namespace
{
// One section to hand to the writer: its tag and its bytes, which may be empty.
struct Section
{
    std::string tag;
    juce::MemoryBlock data;
};

// The writer is given a tag only at finish(), after every section has been added. The inner scope
// ends the writer's life before result is returned.
SerializedData buildContainer(const std::string& containerTag, const std::vector<Section>& sections,
                              const juce::MemoryBlock& prefix = {})
{
    // The container is written after any prefix bytes already in result, as
    // AppendsAfterExistingBytes checks.
    SerializedData result(prefix);
    {
        SerializedSectionDataWriter writer(result);
        for (const auto& s : sections)
            writer.addSection(s.tag, s.data);
        writer.finish(containerTag);
    }
    return result;
}

// Builds a header by hand with the writer's layout: the tag at byte 0, the header size 32 at byte
// 8, the little-endian data size at 10, the count at 20 and 0xFFFFFFFF at 28. Every other byte
// stays zero because the block is zero-filled.
juce::MemoryBlock headerBytes(const char* tag, juce::uint32 dataSize, juce::int32 count)
{
    juce::MemoryBlock h(32, true);
    auto* b = static_cast<char*>(h.getData());
    // Copies at most eight characters and stops at the tag's NUL, so a longer tag is cut to eight
    // here.
    for (int i = 0; i < 8 && tag[i] != 0; ++i)
        b[i] = tag[i];
    b[8] = 32;
    writeUint32(h, 10, dataSize);
    writeUint32(h, 20, static_cast<juce::uint32>(count));
    writeUint32(h, 28, 0xFFFFFFFFu);
    return h;
}
} // namespace

// The container's data size is 67 = 32 (header of "svtnFavD") + 3 (its bytes) + 32 (header of
// "s"), and its count is 2. Each section header has a count of 1.
TEST(SectionedContainer, WritesThe32ByteLittleEndianHeadersBeforeEachSection)
{
    const auto container = buildContainer("abc", { { "svtnFavD", bytesOf({ 1, 2, 3 }) }, { "s", {} } });

    // Container header, then "svtnFavD" (8 characters, no NUL) with 3 bytes, then "s" with none.
    const auto expected = bytesOf({
        'a', 'b', 'c', 0, 0, 0, 0, 0, 32, 0, 67, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
        's', 'v', 't', 'n', 'F', 'a', 'v', 'D', 32, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
        1, 2, 3,
        's', 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
    });
    EXPECT_EQ(data_test::hexOf(container.block), data_test::hexOf(expected));
}

TEST(SectionedContainer, ReadsBackTagsOrderAndBytes)
{
    // The char cast wraps i * 7 modulo 256, so the 1000 bytes are not a simple run.
    juce::MemoryBlock big(1000);
    for (size_t i = 0; i < big.getSize(); ++i)
        big[i] = static_cast<char>(i * 7);

    // Tags of one, eight and nine characters, and empty sections mixed between non-empty ones, so
    // that order and length are both checked.
    const std::vector<Section> sections = {
        { "svtnFavD", bytesOf({ 9 }) }, { "kltvTunSD", big }, { "kltvTunSI", bytesOf({ 0 }) },
        { "x", {} },                    { "kltvLibTO", bytesOf({ 5, 6 }) }, { "kltvLibTS", {} },
    };
    for (const std::string containerTag : { "svtnFavS", "c", "svtnLibD" })
    {
        SCOPED_TRACE(containerTag);
        const auto container = buildContainer(containerTag, sections);
        SerializedSectionDataReader reader(container);
        ASSERT_TRUE(reader.read());
        EXPECT_EQ(reader.getTag(), containerTag);
        ASSERT_EQ(reader.getSections().size(), sections.size());
        for (size_t i = 0; i < sections.size(); ++i)
        {
            EXPECT_EQ(reader.getSections()[i].tag, sections[i].tag);
            EXPECT_EQ(data_test::hexOf(reader.getSections()[i].data), data_test::hexOf(sections[i].data));
        }
        // The container's data size covers everything after its own 32-byte header.
        EXPECT_EQ(readUint32(container.block, 10), container.block.getSize() - 32);
    }
}

// A ninth character goes to byte 14 of the section header, and byte 15 is zero. The first section
// has no data, so the second header starts at 32 + 32 = 64.
TEST(SectionedContainer, NineCharacterTagsKeepTheirLastCharacterInTheFirstReservedField)
{
    const auto container = buildContainer("c", { { "kltvLibTS", {} }, { "kltvLibTO", {} } });
    const auto* b = static_cast<const juce::uint8*>(container.block.getData());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 32), 8), "kltvLibT");
    EXPECT_EQ(b[32 + 14], 'S');
    EXPECT_EQ(b[32 + 15], 0);
    EXPECT_EQ(b[64 + 14], 'O');
}

TEST(SectionedContainer, AppendsAfterExistingBytes)
{
    const auto prefix = bytesOf({ 0xAA, 0xBB, 0xCC });
    const auto container = buildContainer("tag", { { "s", bytesOf({ 1 }) } }, prefix);

    // 3 prefix bytes + 32 container header + 32 section header + 1 data byte = 68.
    ASSERT_EQ(container.block.getSize(), 3u + 32 + 32 + 1);
    EXPECT_EQ(container.block[0], static_cast<char>(0xAA));
    EXPECT_EQ(std::string(static_cast<const char*>(container.block.getData()) + 3, 3), "tag");
    // The size is read at 3 + 10 because the header offsets count from where the container starts:
    // 33 = 32 + 1.
    EXPECT_EQ(readUint32(container.block, 3 + 10), 33u);
}

TEST(SectionedContainer, CountZeroAndTrailingBytes)
{
    {
        // A container with no sections is only its header with a count of 0, and it still reads
        // successfully.
        const auto container = buildContainer("empty", {});
        EXPECT_EQ(container.block.getSize(), 32u);
        SerializedSectionDataReader reader(container);
        EXPECT_TRUE(reader.read());
        EXPECT_TRUE(reader.getSections().empty());
    }
    {
        // Bytes after the container, even a well-formed section header, are not part of it.
        auto container = buildContainer("c", { { "a", bytesOf({ 1 }) } });
        // The container header declares 33 bytes and one section, so the appended header lies
        // outside it and is ignored.
        container.block.append(headerBytes("b", 0, 1).getData(), 32);
        SerializedSectionDataReader reader(container);
        ASSERT_TRUE(reader.read());
        ASSERT_EQ(reader.getSections().size(), 1u);
        EXPECT_EQ(reader.getSections()[0].tag, "a");
    }
}

TEST(SectionedContainer, RefusesEveryTruncation)
{
    const auto container = buildContainer("c", { { "a", bytesOf({ 1, 2, 3, 4 }) }, { "b", bytesOf({ 5 }) } });
    // The full container is 32 + 32 + 4 + 32 + 1 = 101 bytes, so every prefix from 0 to 100 bytes
    // must be refused.
    for (size_t length = 0; length < container.block.getSize(); ++length)
    {
        SCOPED_TRACE(length);
        const auto truncated = data_test::prefixOf(container, length);
        SerializedSectionDataReader reader(truncated);
        EXPECT_FALSE(reader.read());
    }
}

TEST(SectionedContainer, RefusesSizesBeyondTheBytesWithoutAllocating)
{
    // The section has 4 bytes present. It declares one byte too many, or sizes at and beyond the
    // signed and unsigned 32-bit limits that an offset addition could overflow.
    for (const juce::uint32 declared : { 5u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFFu })
    {
        SCOPED_TRACE(declared);
        SerializedData container;
        // 36 = the section header's 32 bytes + the 4 bytes of "abcd".
        container.block.append(headerBytes("c", 36, 1).getData(), 32);
        container.block.append(headerBytes("s", declared, 1).getData(), 32);
        container.block.append("abcd", 4);
        SerializedSectionDataReader reader(container);
        EXPECT_FALSE(reader.read());
    }
}

TEST(SectionedContainer, HeaderReaderFillsMissingFieldsWithZero)
{
    juce::MemoryInputStream empty(nullptr, 0, false);
    data::SerializedDataHeaderReader none(empty);
    // With nothing to read, read() returns 1.
    EXPECT_EQ(none.read(), 1);

    const auto partial = bytesOf({ 'a', 'b', 0, 'x', 0, 0, 0, 0, 32, 0, 7 });
    juce::MemoryInputStream stream(partial, false);
    data::SerializedDataHeaderReader header(stream);
    EXPECT_EQ(header.read(), 0);
    // The tag stops at its first NUL, so the 'x' after it is dropped.
    EXPECT_EQ(header.tag, "ab");
    EXPECT_EQ(header.dataSize, 0u); // only one of its four bytes is there
    EXPECT_EQ(header.count, 0);
}

TEST(SectionedContainer, RandomBytesNeverCrashTheReader)
{
    // A fixed seed makes every round repeatable.
    juce::Random random(1234);
    const auto valid = buildContainer("c", { { "kltvTunSD", bytesOf({ 1, 2, 3 }) }, { "b", bytesOf({ 4 }) } });
    for (int round = 0; round < 5000; ++round)
    {
        SerializedData input;
        // Even rounds are random bytes of length 0 to 199. Odd rounds are a valid container with
        // three bytes overwritten.
        if (round % 2 == 0)
        {
            input.block.setSize(static_cast<size_t>(random.nextInt(200)));
            random.fillBitsRandomly(input.block.getData(), input.block.getSize());
        }
        else
        {
            input = valid;
            for (int flips = 0; flips < 3; ++flips)
                input.block[static_cast<size_t>(random.nextInt((int) input.block.getSize()))] = static_cast<char>(random.nextInt(256));
        }
        SerializedSectionDataReader reader(input);
        if (reader.read())
        {
            size_t total = 0;
            for (const auto& s : reader.getSections())
                total += s.data.getSize();
            // Whatever is accepted, the sections together cannot hold more bytes than the input
            // has.
            EXPECT_LE(total, input.block.getSize());
        }
    }
}
