/*
 * Tests a single program record: its 448-byte binary with tag and name fields, the digest that
 * must follow every change, renaming, setBinary, and the serialized container. That container
 * holds a binary section and an information XML section. The helpers build containers with any tag
 * and sections, NUL-terminated XML sections, and a sample program whose bytes and texts differ
 * from the defaults. The sample's texts include non-ASCII and XML markup characters. Deserialize
 * tests show which inputs are refused and that a refusal leaves binary, digest and texts
 * unchanged.
 */
#include "data/ProgramData.h"
#include "data/RecordDigest.h"
#include "data/SerializedSectionDataReader.h"
#include "data/SerializedSectionDataWriter.h"
#include "data/XmlSection.h"
#include "data/XmlSupport.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

using data::SerializedData;
using x52718_data::ProgramData;

namespace
{
std::string nameField(const ProgramData& p, size_t from, size_t to)
{
    // Returns the bytes from from up to but not including to as text.
    return std::string(reinterpret_cast<const char*>(p.binary.data()) + from, to - from);
}

SerializedData containerWith(const std::string& tag, const std::vector<std::pair<std::string, juce::MemoryBlock>>& sections)
{
    SerializedData result;
    {
        data::SerializedSectionDataWriter writer(result);
        for (const auto& [sectionTag, bytes] : sections)
            writer.addSection(sectionTag, bytes);
        writer.finish(tag);
    }
    return result;
}

juce::MemoryBlock xmlSection(const char* text)
{
    // The block includes the terminating NUL, matching the written container, whose last byte is
    // 0.
    juce::MemoryBlock block(text, strlen(text) + 1);
    return block;
}

ProgramData sampleProgram()
{
    ProgramData p;
    // Bytes from 20 onward become i*13 modulo 256, so byte 64 becomes 0x40 instead of the default
    // C8; the tag and name bytes keep their layout.
    for (size_t i = 20; i < p.binary.size(); ++i)
        p.binary[i] = static_cast<juce::uint8>(i * 13);
    p.setProgramName("Sample");
    // Non-ASCII text, markup characters, a line break and a tab exercise escaping in the
    // information XML.
    p.information.programmer = juce::String::fromUTF8("Ren\xc3\xa9 <&> \"q\"");
    p.information.comment = "two\nlines and \ttab";
    p.information.playListId = "PL";
    p.information.searchWord = "SW";
    return p;
}

void expectSame(const ProgramData& a, const ProgramData& b)
{
    EXPECT_EQ(a.binary, b.binary);
    EXPECT_EQ(a.md5, b.md5);
    EXPECT_EQ(a.information.programmer, b.information.programmer);
    EXPECT_EQ(a.information.comment, b.information.comment);
    EXPECT_EQ(a.information.playListId, b.information.playListId);
    EXPECT_EQ(a.information.searchWord, b.information.searchWord);
}
} // namespace

TEST(ProgramData, DefaultBinaryAndDigestAgreeWithMd5sum)
{
    const ProgramData p;
    EXPECT_EQ(nameField(p, 0, 20), "PROGInit Program    ");
    EXPECT_EQ(nameField(p, 96, 100), "SEQD");
    EXPECT_EQ(p.binary[64], 0xC8);
    EXPECT_EQ(p.binary[95], 0xFF);
    EXPECT_EQ(p.binary[100], 0);
    EXPECT_EQ(p.binary[447], 0);
    // The digest is checked against an independent md5sum of the same bytes.
    EXPECT_EQ(p.md5.toStdString(), data_test::md5sumOf(p.binary.data(), p.binary.size()));
    EXPECT_EQ(DefaultProgramData.binary, p.binary);
    EXPECT_EQ(DefaultProgramData.md5, p.md5);
}

TEST(ProgramData, DigestFollowsEveryChangeAndAgreesWithMd5sum)
{
    auto p = sampleProgram();
    EXPECT_EQ(p.md5.toStdString(), data_test::md5sumOf(p.binary.data(), p.binary.size()));

    // Lengths around the 64-byte block boundaries of the digest.
    for (size_t length : { 0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 448u })
    {
        SCOPED_TRACE(length);
        // Each length gets its own byte pattern, digested both ways.
        juce::MemoryBlock bytes(length);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(i * 31 + 7);
        EXPECT_EQ(data::RecordDigest::of(bytes.getData(), length).toStdString(),
                  data_test::md5sumOf(bytes.getData(), length));
    }
}

TEST(ProgramData, RenameWritesTwelveBlankPaddedCharactersAndANul)
{
    struct Case { std::string name; std::string expected; };
    // Names are cut to 12 characters, padded with blanks and end at an embedded NUL; byte 16 is
    // always written as 0 after the field at 4..15.
    const Case cases[] = {
        { "Bass", "Bass        " },
        { "", "            " },
        { "Twenty characters!!!", "Twenty chara" },
        { std::string("ab\0cd", 5), "ab          " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ProgramData p;
        p.setProgramName(c.name);
        EXPECT_EQ(nameField(p, 4, 16), c.expected);
        EXPECT_EQ(p.binary[16], 0);
        EXPECT_EQ(nameField(p, 17, 20), "   "); // the default name's tail stays
        EXPECT_EQ(p.md5.toStdString(), data_test::md5sumOf(p.binary.data(), p.binary.size()));
    }
}

TEST(ProgramData, SetBinaryTakes448BytesAndZeroFills)
{
    // Shorter input is zero-filled to 448 bytes and longer input is cut at 448; the digest is
    // recomputed either way.
    for (size_t length : { 0u, 10u, 448u, 500u })
    {
        SCOPED_TRACE(length);
        juce::MemoryBlock bytes(length);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(1 + i % 200);
        ProgramData p;
        p.setBinary(bytes);
        for (size_t i = 0; i < p.binary.size(); ++i)
            ASSERT_EQ(p.binary[i], i < length ? 1 + i % 200 : 0) << i;
        EXPECT_EQ(p.md5, data::RecordDigest::of(p.binary.data(), p.binary.size()));
    }
}

TEST(ProgramData, ContainerGoldenBytes)
{
    const ProgramData p;
    const auto container = p.serialize();
    // 704 bytes: a 32-byte container header, a section header at 32 and the 448 binary bytes at
    // 64. Then a section header at 512 and 160 bytes of information text at 544, with the NUL at
    // 703.
    ASSERT_EQ(container.block.getSize(), 704u);

    const auto header = [&](size_t offset) { return data_test::hexOf(juce::MemoryBlock(static_cast<const char*>(container.block.getData()) + offset, 32)); };
    const std::string zeros6 = "000000000000", fill = "00000000ffffffff";
    EXPECT_EQ(header(0), "7376746e50726f67" "2000" "a0020000" + zeros6 + "02000000" + fill);
    EXPECT_EQ(header(32), "7376746e50726744" "2000" "c0010000" + zeros6 + "01000000" + fill);
    EXPECT_EQ(header(512), "7376746e50726749" "2000" "a0000000" + zeros6 + "01000000" + fill);

    const auto* bytes = static_cast<const char*>(container.block.getData());
    EXPECT_EQ(std::memcmp(bytes + 64, p.binary.data(), 448), 0);
    // The information XML uses CRLF line ends and holds only Programmer and Comment.
    EXPECT_EQ(std::string(bytes + 544, 159),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<sorvatone_ProgramInformation>\r\n"
              "  <Programmer></Programmer>\r\n  <Comment></Comment>\r\n</sorvatone_ProgramInformation>\r\n");
    EXPECT_EQ(bytes[703], 0);
}

TEST(ProgramData, RoundTripKeepsBinaryTextsAndDigest)
{
    const auto source = sampleProgram();
    ProgramData target;
    // Set beforehand to show deserialize keeps a field the container never carries.
    target.information.playListId = "kept";
    ASSERT_TRUE(target.deserialize(source.serialize()));
    EXPECT_EQ(target.binary, source.binary);
    EXPECT_EQ(target.md5, source.md5);
    EXPECT_EQ(target.information.programmer, source.information.programmer);
    EXPECT_EQ(target.information.comment, source.information.comment);
    // PlayListID and SearchWord are never written.
    EXPECT_EQ(target.information.playListId, "kept");
    EXPECT_EQ(target.information.searchWord, "");
    EXPECT_EQ(source.createInformationXml()->getNumChildElements(), 2);
}

TEST(ProgramData, DeserializeOutcomes)
{
    const auto sample = sampleProgram();
    // Adds an XML declaration so only the body decides acceptance.
    const auto programXml = [](const char* body) {
        return xmlSection((std::string("<?xml version=\"1.0\"?>") + body).c_str());
    };

    struct Case
    {
        const char* what;
        SerializedData input;
        bool accepted;
    };
    // An empty or differently tagged container is refused, and one without known sections is
    // accepted. A bad information section is refused even next to a valid binary. The root name
    // matches in any letter case.
    const Case cases[] = {
        { "empty", SerializedData(), false },
        { "other container tag", containerWith("svtnprog", { { "svtnPrgD", juce::MemoryBlock(10, true) } }), false },
        { "no sections", containerWith("svtnProg", {}), true },
        { "unknown sections only", containerWith("svtnProg", { { "other", juce::MemoryBlock(3, true) } }), true },
        { "wrong information root", containerWith("svtnProg", { { "svtnPrgD", juce::MemoryBlock(448, true) },
            { "svtnPrgI", programXml("<sorvatone_TuneScaleInformation/>") } }), false },
        { "information does not parse", containerWith("svtnProg", { { "svtnPrgD", juce::MemoryBlock(448, true) },
            { "svtnPrgI", xmlSection("<unclosed") } }), false },
        { "information not UTF-8", containerWith("svtnProg", { { "svtnPrgD", juce::MemoryBlock(448, true) },
            { "svtnPrgI", data_test::bytesOf({ '<', 'a', '>', 0xF0, 0x9F }) } }), false },
        { "capitals root", containerWith("svtnProg", { { "svtnPrgI", programXml("<SORVATONE_PROGRAMINFORMATION/>") } }), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = sample;
        EXPECT_EQ(p.deserialize(c.input), c.accepted);
        if (c.accepted)
        {
            // A container without a binary section resets the binary; texts stay.
            EXPECT_EQ(p.binary, ProgramData().binary);
            EXPECT_EQ(p.md5, ProgramData().md5);
            EXPECT_EQ(p.information.programmer, sample.information.programmer);
        }
        else
        {
            expectSame(p, sample);
        }
    }
}

TEST(ProgramData, InformationDocumentReading)
{
    ProgramData p;
    p.information.comment = "before";
    // Child names also match in any case; the first Programmer wins and is kept untrimmed, and
    // Comment stays as it was because the document has none.
    const auto document = data::XmlSection::decode(xmlSection(
        "<sorvatone_ProgramInformation><programmer> Me </programmer><PlayListID>7</PlayListID>"
        "<SearchWord>pad</SearchWord><Programmer>second</Programmer></sorvatone_ProgramInformation>"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(p.loadInformationFromXml(*document));
    EXPECT_EQ(p.information.programmer, " Me "); // first match, whole and untrimmed
    EXPECT_EQ(p.information.comment, "before");
    EXPECT_EQ(p.information.playListId, "7");
    EXPECT_EQ(p.information.searchWord, "pad");

    // A copy keeps the fields createInformationXml does not write.
    const ProgramData copy(p);
    EXPECT_EQ(copy.information.playListId, "7");
    EXPECT_EQ(copy.information.searchWord, "pad");

    const auto written = data::xml::toDocumentText(*p.createInformationXml());
    EXPECT_FALSE(written.contains("PlayListID"));
    EXPECT_FALSE(written.contains("SearchWord"));
}

TEST(ProgramData, TruncatedAndMutatedContainersNeverChangeTheRecord)
{
    const auto sample = sampleProgram();
    const auto container = sample.serialize();
    // Every strict prefix must be refused. Byte 0 set to X makes the record differ from the
    // container's binary, so a partial load would show.
    for (size_t length = 0; length < container.block.getSize(); ++length)
    {
        auto p = sample;
        p.binary[0] = 'X';
        p.updateMd5();
        const auto before = p;
        ASSERT_FALSE(p.deserialize(data_test::prefixOf(container, length))) << length;
        expectSame(p, before);
    }

    juce::Random random(99);
    // 2000 rounds of four random byte writes with a fixed seed; accepted input is allowed, but
    // afterwards the digest must still match the binary.
    for (int round = 0; round < 2000; ++round)
    {
        auto input = container;
        for (int flips = 0; flips < 4; ++flips)
            input.block[static_cast<size_t>(random.nextInt((int) input.block.getSize()))] = static_cast<char>(random.nextInt(256));
        auto p = sample;
        if (! p.deserialize(input))
            expectSame(p, sample);
        EXPECT_EQ(p.md5, data::RecordDigest::of(p.binary.data(), p.binary.size()));
    }
}
