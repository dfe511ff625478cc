/*
 * Tests the two tuning records, TuneScaleData and TuneOctData, through shared templates. Their
 * defaults are entries of three bytes (index, 0, 0) with an md5 of those bytes. setBinary takes
 * exactly binarySize bytes and zero-fills the rest. serialize writes a container with a
 * nine-character binary tag and an information tag, and deserialize reads it back or refuses
 * without change. The last test shows which information roots each kind accepts and the root it
 * writes back.
 */
#include "data/RecordDigest.h"
#include "data/SerializedSectionDataReader.h"
#include "data/SerializedSectionDataWriter.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/XmlSection.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

using data::SerializedData;
using x52718_data::TuneOctData;
using x52718_data::TuneScaleData;

namespace
{
// Bytes (i * 5) & 0x7F stay within 0 to 127. updateMd5 follows the change so md5 matches the
// binary. The comment mixes UTF-8 with characters XML must escape.
template <typename Tuning>
Tuning sampleTuning()
{
    Tuning t;
    for (size_t i = 0; i < t.binary.size(); ++i)
        t.binary[i] = static_cast<juce::uint8>((i * 5) & 0x7F);
    t.updateMd5();
    t.information.programmer = "Tuner";
    t.information.comment = juce::String::fromUTF8("c\xc3\xa9nt <&>");
    return t;
}

template <typename Tuning>
void expectSame(const Tuning& a, const Tuning& b)
{
    EXPECT_EQ(a.binary, b.binary);
    EXPECT_EQ(a.md5, b.md5);
    EXPECT_EQ(a.information.programmer, b.information.programmer);
    EXPECT_EQ(a.information.comment, b.information.comment);
}

// A container holding only an information section, whose XML root is the given name.
SerializedData informationContainer(const char* containerTag, const char* informationTag, const juce::String& root)
{
    const auto text = "<?xml version=\"1.0\"?><" + root + "><Programmer>P</Programmer></" + root + ">";
    // The +1 puts the string's terminating NUL into the section bytes.
    juce::MemoryBlock section(text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    SerializedData result;
    {
        data::SerializedSectionDataWriter writer(result);
        writer.addSection(informationTag, section);
        writer.finish(containerTag);
    }
    return result;
}

// TuneScaleData has 128 entries (384 bytes) and TuneOctData 12 (36 bytes). Entry k is k followed
// by two zeros.
template <typename Tuning>
void checkDefaults(size_t entries)
{
    const Tuning t;
    ASSERT_EQ(t.binary.size(), entries * 3);
    for (size_t k = 0; k < entries; ++k)
    {
        EXPECT_EQ(t.binary[k * 3], k);
        EXPECT_EQ(t.binary[k * 3 + 1], 0);
        EXPECT_EQ(t.binary[k * 3 + 2], 0);
    }
    EXPECT_EQ(t.md5.toStdString(), data_test::md5sumOf(t.binary.data(), t.binary.size()));
}

template <typename Tuning>
void checkSetBinary()
{
    const auto size = Tuning::binarySize;
    // Empty, shorter, exact and longer input. Bytes beyond binarySize are dropped.
    for (size_t length : { size_t(0), size_t(4), size, size + 4 })
    {
        SCOPED_TRACE(length);
        juce::MemoryBlock bytes(length);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(1 + i % 100);
        Tuning t;
        t.setBinary(bytes);
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(t.binary[i], i < length ? 1 + i % 100 : 0) << i;
        EXPECT_EQ(t.md5, data::RecordDigest::of(t.binary.data(), size));
    }
}

template <typename Tuning>
void checkRoundTripAndFailures(const char* containerTag, const char* binaryTag, const char* informationTag)
{
    const auto source = sampleTuning<Tuning>();
    const auto container = source.serialize();

    data::SerializedSectionDataReader reader(container);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getTag(), containerTag);
    ASSERT_EQ(reader.getSections().size(), 2u);
    EXPECT_EQ(reader.getSections()[0].tag, binaryTag); // all nine characters
    EXPECT_EQ(reader.getSections()[1].tag, informationTag);

    Tuning target;
    ASSERT_TRUE(target.deserialize(container));
    expectSame(target, source);

    // Nothing short of the whole container is accepted, and a refusal changes nothing.
    for (size_t length = 0; length < container.block.getSize(); ++length)
    {
        // Changing binary[0] makes this record differ from the sample, so a partial deserialize
        // that copied any of the sample would show.
        auto t = sampleTuning<Tuning>();
        t.binary[0] = 0x55;
        t.updateMd5();
        const auto before = t;
        ASSERT_FALSE(t.deserialize(data_test::prefixOf(container, length))) << length;
        expectSame(t, before);
    }

    // The right tag and no sections: equal temperament, texts kept.
    SerializedData empty;
    {
        data::SerializedSectionDataWriter writer(empty);
        writer.finish(containerTag);
    }
    // Starting from the sample, an empty container resets binary and md5 to the defaults but
    // leaves the comment as it was.
    auto t = source;
    ASSERT_TRUE(t.deserialize(empty));
    EXPECT_EQ(t.binary, Tuning().binary);
    EXPECT_EQ(t.md5, Tuning().md5);
    EXPECT_EQ(t.information.comment, source.information.comment);
}
} // namespace

TEST(TuningRecords, DefaultsAreEqualTemperament)
{
    checkDefaults<TuneScaleData>(128);
    checkDefaults<TuneOctData>(12);
}

TEST(TuningRecords, SetBinaryTakesTheSizeAndZeroFills)
{
    checkSetBinary<TuneScaleData>();
    checkSetBinary<TuneOctData>();
}

TEST(TuningRecords, RoundTripWithNineCharacterTagsAndRefusals)
{
    checkRoundTripAndFailures<TuneScaleData>("kltvTunS", "kltvTunSD", "kltvTunSI");
    checkRoundTripAndFailures<TuneOctData>("kltvTunO", "kltvTunOD", "kltvTunOI");
}

TEST(TuningRecords, InformationRootsAcceptedByEachKind)
{
    // Roots vary in prefix and in case, and "KELTAVINE_TUNESCALEINFORMATION" in capitals is
    // accepted. A ProgramInformation root is refused by both kinds.
    struct Case { const char* root; bool scale; bool octave; };
    const Case cases[] = {
        { "sorvatone_TuneScaleInformation", true, false },
        { "sorvatoneqx_TuneScaleInformation", true, false },
        { "KELTAVINE_TUNESCALEINFORMATION", true, false },
        { "sorvatone_TuneOctInformation", false, true },
        { "sorvatoneqx_TuneOctInformation", false, true },
        { "keltavine_TuneOctInformation", false, true },
        { "sorvatone_ProgramInformation", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.root);
        TuneScaleData scale;
        EXPECT_EQ(scale.deserialize(informationContainer("kltvTunS", "kltvTunSI", c.root)), c.scale);
        // A refused document leaves the programmer empty.
        EXPECT_EQ(scale.information.programmer, c.scale ? "P" : "");
        TuneOctData octave;
        EXPECT_EQ(octave.deserialize(informationContainer("kltvTunO", "kltvTunOI", c.root)), c.octave);
        EXPECT_EQ(octave.information.programmer, c.octave ? "P" : "");

        // Written back, a sibling model's document carries this model's root.
        if (c.scale)
        {
            // Whatever root was read, writing back uses the sorvatone_ root of this kind.
            EXPECT_EQ(scale.createInformationXml()->getTagName(), "sorvatone_TuneScaleInformation");
        }
        if (c.octave)
        {
            EXPECT_EQ(octave.createInformationXml()->getTagName(), "sorvatone_TuneOctInformation");
        }
    }
}
