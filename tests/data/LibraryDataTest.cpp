/*
 * Tests the library record, which holds 200 programs, a favourite list, six tune-scale and six
 * tune-octave records, and three spare records. The spares are what the accessors return for an
 * out-of-range index. sampleLibrary builds, for a given seed, a library whose binaries, digests
 * and texts all differ from the defaults. Two calls with the same seed therefore compare equal, so
 * a fresh call can serve as the unchanged reference after a refused deserialize. The tests cover
 * the default contents, the access rule and its printed messages, initialize, the section order
 * written by serialize, round trips, and truncated or mutated containers.
 */
#include "data/LibraryData.h"
#include "data/RecordDigest.h"
#include "data/SerializedSectionDataReader.h"
#include "data/SerializedSectionDataWriter.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using data::SerializedData;
using x52718_data::LibraryData;
using x52718_data::ProgramData;
using x52718_data::TuneOctData;
using x52718_data::TuneScaleData;

namespace
{
// A library in which every record differs from the defaults, texts included.
std::unique_ptr<LibraryData> sampleLibrary(int seed)
{
    auto library = std::make_unique<LibraryData>();
    // The seed shifts names, byte 40 and the programmer, so libraries built from different seeds
    // differ in every program; the comment depends on i only and is the same for every seed.
    for (int i = 0; i < 200; ++i)
    {
        auto& p = library->programData[(size_t) i];
        p.setProgramName(("P" + juce::String(i + seed)).toStdString());
        // The binary is written directly, so updateMd5 must follow or the digest would no longer
        // match the bytes that later tests recompute.
        p.binary[40] = static_cast<juce::uint8>(i + seed);
        p.updateMd5();
        p.information.programmer = "prog" + juce::String(i + seed);
        p.information.comment = "comment " + juce::String(i);
    }
    // Only the first entry depends on the seed; 199 is the highest valid program number.
    library->favoriteData.programNumbers = { 1 + seed, 2, 3, 4, 5, 6, 7, 199 };
    for (int i = 0; i < 6; ++i)
    {
        auto& s = library->tuneScaleData[(size_t) i];
        // Each tuning record changes a different byte, 3i+1 for scales and 3i+2 for octaves, so
        // scale 2 changes byte 7 and octave 2 changes byte 8; no tuning keeps the default digest.
        s.binary[(size_t) (3 * i + 1)] = static_cast<juce::uint8>(0x40 + seed);
        s.updateMd5();
        s.information.programmer = "scale" + juce::String(i + seed);
        s.information.comment = "scale comment";
        auto& o = library->tuneOctData[(size_t) i];
        o.binary[(size_t) (3 * i + 2)] = static_cast<juce::uint8>(0x20 + seed);
        o.updateMd5();
        o.information.programmer = "octave" + juce::String(i + seed);
        o.information.comment = "octave comment";
    }
    // setProgramName refreshes the digest itself, as the ProgramData tests check, so only the
    // direct binary writes below need updateMd5.
    library->spareProgramData.setProgramName("spare");
    library->spareProgramData.information.comment = "spare";
    library->spareTuneScaleData.binary[0] = 9;
    library->spareTuneScaleData.updateMd5();
    library->spareTuneScaleData.information.comment = "spare";
    library->spareTuneOctData.binary[0] = 9;
    library->spareTuneOctData.updateMd5();
    library->spareTuneOctData.information.comment = "spare";
    return library;
}

// Compares binary and digest of two records of one type; withTexts false skips programmer and
// comment, for comparisons after initialize, which resets binaries but keeps texts.
template <typename Record>
void expectRecord(const Record& a, const Record& b, bool withTexts = true)
{
    EXPECT_EQ(a.binary, b.binary);
    EXPECT_EQ(a.md5, b.md5);
    if (withTexts)
    {
        EXPECT_EQ(a.information.programmer, b.information.programmer);
        EXPECT_EQ(a.information.comment, b.information.comment);
    }
}

// Everything, or everything except the spare records.
void expectLibrary(const LibraryData& a, const LibraryData& b, bool withSpares)
{
    // Spares are compared only on request because serialize writes no spare sections.
    for (size_t i = 0; i < 200; ++i)
        expectRecord(a.programData[i], b.programData[i]);
    EXPECT_EQ(a.favoriteData.programNumbers, b.favoriteData.programNumbers);
    for (size_t i = 0; i < 6; ++i)
    {
        expectRecord(a.tuneScaleData[i], b.tuneScaleData[i]);
        expectRecord(a.tuneOctData[i], b.tuneOctData[i]);
    }
    if (withSpares)
    {
        expectRecord(a.spareProgramData, b.spareProgramData);
        expectRecord(a.spareTuneScaleData, b.spareTuneScaleData);
        expectRecord(a.spareTuneOctData, b.spareTuneOctData);
    }
}

// Writes the given sections in order under the tag svtnLibD, the container tag
// LibraryData::deserialize expects; the writer lives in its own block so it is gone before result
// is returned.
SerializedData libraryContainer(const std::vector<std::pair<std::string, juce::MemoryBlock>>& sections)
{
    SerializedData result;
    {
        data::SerializedSectionDataWriter writer(result);
        for (const auto& [tag, bytes] : sections)
            writer.addSection(tag, bytes);
        writer.finish("svtnLibD");
    }
    return result;
}
} // namespace

TEST(LibraryData, DefaultContents)
{
    const auto library = std::make_unique<LibraryData>();
    const ProgramData defaultProgram;
    for (const auto& p : library->programData)
        expectRecord(p, defaultProgram);
    expectRecord(library->spareProgramData, defaultProgram);
    EXPECT_EQ(library->favoriteData.programNumbers, x52718_data::FavoriteData::defaultProgramNumbers);
    for (const auto& s : library->tuneScaleData)
        expectRecord(s, TuneScaleData());
    for (const auto& o : library->tuneOctData)
        expectRecord(o, TuneOctData());
}

// Each case checks which record an accessor returns and what it prints. Indices 0..199 for
// programs and 0..5 for tunings print nothing. Any other index returns the matching spare and
// prints the kind and the index, down to INT_MIN spelled as -2147483647 - 1.
TEST(LibraryData, AccessRulePrintsAndAnswersTheSpare)
{
    auto library = std::make_unique<LibraryData>();
    struct Case
    {
        std::function<const data::Data*()> access;
        const data::Data* expected;
        std::string printed;
    };
    const Case cases[] = {
        { [&] { return &library->getProgramData(0); }, &library->programData[0], "" },
        { [&] { return &library->getProgramData(199); }, &library->programData[199], "" },
        { [&] { return &library->getProgramData(200); }, &library->spareProgramData, "Program Number Error: 200\n" },
        { [&] { return &library->getProgramData(-1); }, &library->spareProgramData, "Program Number Error: -1\n" },
        { [&] { return &library->getTuneScaleData(5); }, &library->tuneScaleData[5], "" },
        { [&] { return &library->getTuneScaleData(6); }, &library->spareTuneScaleData, "Tune Scale Number Error: 6\n" },
        { [&] { return &library->getTuneScaleData(-2147483647 - 1); }, &library->spareTuneScaleData,
          "Tune Scale Number Error: -2147483648\n" },
        { [&] { return &library->getTuneOctData(6); }, &library->spareTuneOctData, "Tune Oct Number Error: 6\n" },
        { [&] { return &library->getTuneOctData(-1); }, &library->spareTuneOctData, "Tune Oct Number Error: -1\n" },
    };
    for (const auto& c : cases)
    {
        // A new capture per case, so each message is compared on its own.
        data_test::StdoutCapture capture;
        const auto* answered = c.access();
        EXPECT_EQ(capture.text(), c.printed);
        EXPECT_EQ(answered, c.expected);
    }
}

TEST(LibraryData, InitializeResetsBinariesAndKeepsTexts)
{
    auto library = sampleLibrary(1);
    // A deep copy taken before initialize, for comparing the kept texts and spares afterwards.
    const auto before = std::make_unique<LibraryData>(*library);
    library->initialize();

    for (size_t i = 0; i < 200; ++i)
    {
        expectRecord(library->programData[i], ProgramData(), false);
        EXPECT_EQ(library->programData[i].information.programmer, before->programData[i].information.programmer);
    }
    EXPECT_EQ(library->favoriteData.programNumbers, x52718_data::FavoriteData::defaultProgramNumbers);
    for (size_t i = 0; i < 6; ++i)
    {
        expectRecord(library->tuneScaleData[i], TuneScaleData(), false);
        EXPECT_EQ(library->tuneScaleData[i].information.programmer, before->tuneScaleData[i].information.programmer);
        expectRecord(library->tuneOctData[i], TuneOctData(), false);
        EXPECT_EQ(library->tuneOctData[i].information.comment, before->tuneOctData[i].information.comment);
    }
    expectRecord(library->spareProgramData, before->spareProgramData);
    expectRecord(library->spareTuneScaleData, before->spareTuneScaleData);
}

TEST(LibraryData, ContainerLayout)
{
    const auto container = sampleLibrary(0)->serialize();
    data::SerializedSectionDataReader reader(container);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getTag(), "svtnLibD");
    const auto& sections = reader.getSections();
    ASSERT_EQ(sections.size(), 213u);
    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ(sections[i].tag, "svtnLibP");
    EXPECT_EQ(sections[200].tag, "svtnLibF");
    for (size_t i = 201; i < 207; ++i)
        EXPECT_EQ(sections[i].tag, "kltvLibTS");
    for (size_t i = 207; i < 213; ++i)
        EXPECT_EQ(sections[i].tag, "kltvLibTO");

    // Each section holds the member's own serialized container byte for byte; a second
    // sampleLibrary(0) is equal, so its members serialize to the same bytes.
    EXPECT_EQ(sections[17].data, sampleLibrary(0)->programData[17].serialize().block);
    EXPECT_EQ(sections[209].data, sampleLibrary(0)->tuneOctData[2].serialize().block);
}

TEST(LibraryData, RoundTripKeepsEveryRecordIncludingChangedTunings)
{
    // Seed 5 gives every tuning a non-default digest, so equal digests after the round trip prove
    // the tunings were written and read, not left at defaults.
    const auto source = sampleLibrary(5);
    auto target = std::make_unique<LibraryData>();
    ASSERT_TRUE(target->deserialize(source->serialize()));
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NE(target->tuneScaleData[i].md5, TuneScaleData().md5);
        EXPECT_NE(target->tuneOctData[i].md5, TuneOctData().md5);
    }
    expectLibrary(*target, *source, false);
    expectRecord(target->spareProgramData, ProgramData()); // spares are not written
}

TEST(LibraryData, DeserializeOutcomes)
{
    const auto program = sampleLibrary(2)->programData[0].serialize().block;
    const auto scale = sampleLibrary(2)->tuneScaleData[0].serialize().block;
    const auto octave = sampleLibrary(2)->tuneOctData[0].serialize().block;
    // One byte short of a program container, so that member's deserialize fails.
    auto badProgram = program;
    badProgram.setSize(program.getSize() - 1);

    // 201 programs and 7 scales, one more than each count, to reach the spare path.
    std::vector<std::pair<std::string, juce::MemoryBlock>> extraSections;
    for (int i = 0; i < 201; ++i)
        extraSections.push_back({ "svtnLibP", program });
    for (int i = 0; i < 7; ++i)
        extraSections.push_back({ "kltvLibTS", scale });

    {
        SCOPED_TRACE("wrong tag and empty input change nothing");
        auto library = sampleLibrary(1);
        SerializedData wrong;
        {
            data::SerializedSectionDataWriter writer(wrong);
            // Differs from svtnLibD only in the case of its last letter, so the refusal shows the
            // container tag match is case-sensitive.
            writer.finish("svtnLibd");
        }
        EXPECT_FALSE(library->deserialize(wrong));
        EXPECT_FALSE(library->deserialize(SerializedData()));
        expectLibrary(*library, *sampleLibrary(1), true);
    }
    {
        SCOPED_TRACE("no sections: initialised");
        auto library = sampleLibrary(1);
        // A valid container without sections is accepted and leaves the library equal to an
        // initialized copy: binaries reset, texts and spares kept.
        EXPECT_TRUE(library->deserialize(libraryContainer({})));
        auto expected = sampleLibrary(1);
        expected->initialize();
        expectLibrary(*library, *expected, true);
    }
    {
        SCOPED_TRACE("a failing member leaves the library unchanged");
        auto library = sampleLibrary(1);
        // The bad program follows two good sections, so an unchanged library shows that the
        // earlier members are not kept once a later one fails.
        EXPECT_FALSE(library->deserialize(libraryContainer({ { "svtnLibP", program }, { "kltvLibTO", octave },
                                                             { "svtnLibP", badProgram } })));
        expectLibrary(*library, *sampleLibrary(1), true);
    }
    {
        SCOPED_TRACE("sections beyond the counts go to the spares");
        auto library = std::make_unique<LibraryData>();
        data_test::StdoutCapture capture;
        EXPECT_TRUE(library->deserialize(libraryContainer(extraSections)));
        // Each kind has exactly one surplus section, so each message appears once, with the first
        // out-of-range index; the 200th program still lands in programData[199].
        EXPECT_EQ(capture.text(), "Program Number Error: 200\nTune Scale Number Error: 6\n");
        expectRecord(library->spareProgramData, sampleLibrary(2)->programData[0]);
        expectRecord(library->spareTuneScaleData, sampleLibrary(2)->tuneScaleData[0]);
        expectRecord(library->programData[199], sampleLibrary(2)->programData[0]);
    }
}

TEST(LibraryData, TruncatedAndMutatedContainersAreRefusedWithoutChange)
{
    const auto source = sampleLibrary(4);
    const auto container = source->serialize();
    const auto size = container.block.getSize();

    auto library = sampleLibrary(8);
    const auto before = std::make_unique<LibraryData>(*library);
    // Lengths at and around the 32-byte header boundaries, the end and the middle.
    for (size_t length : { size_t(0), size_t(31), size_t(32), size_t(64), size - 1, size - 33, size / 2 })
    {
        SCOPED_TRACE(length);
        EXPECT_FALSE(library->deserialize(data_test::prefixOf(container, length)));
        expectLibrary(*library, *before, true);
    }
    // Steps of 4093 sample prefix lengths across the whole container without trying every one.
    for (size_t length = 1; length < size; length += 4093)
        EXPECT_FALSE(library->deserialize(data_test::prefixOf(container, length))) << length;
    expectLibrary(*library, *before, true);

    juce::Random random(7);
    // Eight random byte writes per round with a fixed seed, so failures repeat; a mutated
    // container may still be accepted, so only refusals are compared with the copy.
    for (int round = 0; round < 50; ++round)
    {
        auto input = container;
        for (int flips = 0; flips < 8; ++flips)
            input.block[static_cast<size_t>(random.nextInt((int) size))] = static_cast<char>(random.nextInt(256));
        auto target = std::make_unique<LibraryData>(*before);
        // Keeps access messages that mutated section counts could print out of the test output.
        data_test::StdoutCapture quiet;
        if (! target->deserialize(input))
            expectLibrary(*target, *before, true);
        quiet.text();
        // Accepted or refused, every program's digest must still match its binary.
        for (const auto& p : target->programData)
            ASSERT_EQ(p.md5, data::RecordDigest::of(p.binary.data(), p.binary.size()));
    }
}
