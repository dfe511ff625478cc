/*
 * Tests the Scala exporters, which write the tuning of the selected slot as CR LF text: a header
 * naming the file, a description line, the note count, one cents line per note relative to the
 * first note, and an offset trailer. The helpers edit library records in place through the
 * DataCenter singleton, so `selectSlot` and any entry edits must come before `write`. A typed
 * suite checks that export followed by import gives back each kind of tuning.
 */
#include "tests/app/ScalaTestSupport.h"

#include "data/DataCenter.h"
#include "files/FileResultCodes.h"
#include "files/OctScalaFileWriter.h"
#include "files/ScalaDataImporter.h"
#include "files/ScaleScalaFileWriter.h"
#include "files/TextScalaFileWriter.h"

#include <cstdio>

using namespace scala_test;
using x52718_file::OctScalaFileWriter;
using x52718_file::ScaleScalaFileWriter;

namespace
{
// Loads the raw bytes so that CR LF endings and any leftover bytes take part in the comparison.
std::string fileBytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block.toString().toStdString();
}

// Uses the same six-decimal form as the exported pitch lines, e.g. 50.0 gives "50.000000".
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%0.6f", value);
    return text;
}

// Returns a reference into the shared library, so edits made through it are what the writers read.
x52718_data::TuneOctData& octave(int index)
{
    return x52718_data::DataCenter::getInstance()->libraryData.getTuneOctData(index);
}

x52718_data::TuneScaleData& scale(int index)
{
    return x52718_data::DataCenter::getInstance()->libraryData.getTuneScaleData(index);
}

// User record n of the library of T's kind.
template <typename T>
auto& tuning(int n)
{
    // `if constexpr` discards the other branch, so `auto&` deduces the octave or scale record type
    // alone.
    if constexpr (T::octave)
        return octave(n);
    else
        return scale(n);
}

// Packs note and fine into three 7-bit bytes; fine 8192 gives 0x40 then 0x00, and note -1 becomes
// 0x7F.
void setEntry(juce::uint8* entry, int note, int fine)
{
    entry[0] = static_cast<juce::uint8>(note & 0x7F);
    entry[1] = static_cast<juce::uint8>((fine >> 7) & 0x7F);
    entry[2] = static_cast<juce::uint8>(fine & 0x7F);
}

// Line `index` (from 0) of a text whose lines end in CR LF.
std::string lineOf(const std::string& text, int index)
{
    size_t start = 0;
    for (int k = 0; k < index; ++k)
        start = text.find("\r\n", start) + 2;
    // If no CR LF follows, `find` returns npos and `substr` takes the rest of the text.
    return text.substr(start, text.find("\r\n", start) - start);
}

// Empty fixture so that the round trip runs once for each kind in `BothKinds`.
template <typename T>
class ScalaRoundTrip : public ScalaImportTest
{
};
TYPED_TEST_SUITE(ScalaRoundTrip, BothKinds, KindNames);
} // namespace

TEST_F(ScalaImportTest, DefaultOctaveExportsExactly)
{
    svtn_test::ScopedTempFolder folder;
    selectSlot(2);
    OctScalaFileWriter writer;
    ASSERT_EQ(writer.write(folder.file("Equal.scl")), 0);
    EXPECT_EQ(fileBytes(folder.file("Equal.scl")),
              "! Equal.scl\r\n"
              "!\r\n"
              " Export keltavine Librarian File\r\n"
              "12\r\n"
              "!\r\n"
              " 100.000000\r\n 200.000000\r\n 300.000000\r\n 400.000000\r\n 500.000000\r\n 600.000000\r\n"
              " 700.000000\r\n 800.000000\r\n 900.000000\r\n 1000.000000\r\n 1100.000000\r\n"
              " 1200.000000\r\n"
              "! Offset:0.000000\r\n");
}

TEST_F(ScalaImportTest, DefaultScaleExportsExactly)
{
    svtn_test::ScopedTempFolder folder;
    selectSlot(7);
    ScaleScalaFileWriter writer;
    ASSERT_EQ(writer.write(folder.file("scale.SCL")), 0);

    // Header lines: file name, an empty comment, description, note count, comment.
    std::string expected = "! scale.SCL\r\n!\r\n Export keltavine Librarian File\r\n128\r\n!\r\n";
    for (int note = 1; note < 128; ++note)
        expected += " " + std::to_string(note * 100) + ".000000\r\n";
    expected += " 12800.000000\r\n! Offset:0.000000\r\n";
    EXPECT_EQ(fileBytes(folder.file("scale.SCL")), expected);
    EXPECT_EQ(ScaleScalaFileWriter::scaleExportOffset, 0.0f);
}

TEST_F(ScalaImportTest, ExportedPitchesAreRelativeToTheFirstNote)
{
    svtn_test::ScopedTempFolder folder;
    selectSlot(1);
    setEntry(octave(1).binary.data(), -1, 8192); // -50 cents
    ASSERT_EQ(OctScalaFileWriter().write(folder.file("o.scl")), 0);
    const auto text = fileBytes(folder.file("o.scl"));
    EXPECT_EQ(lineOf(text, 5), " 150.000000");
    EXPECT_EQ(lineOf(text, 15), " 1150.000000");
    EXPECT_EQ(lineOf(text, 16), " 1200.000000");
    EXPECT_EQ(lineOf(text, 17), "! Offset:-50.000000");
    EXPECT_EQ(OctScalaFileWriter::octaveExportOffset, -50.0f);

    // A slot beyond the octaves exports octave 0.
    selectSlot(9);
    ASSERT_EQ(OctScalaFileWriter().write(folder.file("o.scl")), 0);
    EXPECT_EQ(lineOf(fileBytes(folder.file("o.scl")), 17), "! Offset:0.000000");
}

TEST_F(ScalaImportTest, FractionsRoundToWholeCents)
{
    svtn_test::ScopedTempFolder folder;
    // At 163.84 fine steps per cent, 81 is 0.494 cents and rounds to 0, 82 is 0.5005 and rounds to
    // 1; 8273 and 8274 straddle 50.5 in the same way.
    const std::pair<int, double> cases[] = { { 81, 0.0 }, { 82, 1.0 }, { 8273, 50.0 }, { 8274, 51.0 }, { 16383, 100.0 } };
    selectSlot(0);
    for (const auto& [fine, cents] : cases)
    {
        SCOPED_TRACE(fine);
        // The offset of 3 writes entry 1, the first pitch line, leaving entry 0 as the reference.
        setEntry(octave(0).binary.data() + 3, 0, fine);
        ASSERT_EQ(OctScalaFileWriter().write(folder.file("r.scl")), 0);
        EXPECT_EQ(lineOf(fileBytes(folder.file("r.scl")), 5), " " + number(cents));
    }
}

TEST_F(ScalaImportTest, LineBreaksInTheFileNameBecomeBlanks)
{
    svtn_test::ScopedTempFolder folder;
    const auto target = folder.file("two\nlines\r.scl");
    ASSERT_EQ(OctScalaFileWriter().write(target), 0);
    const auto text = fileBytes(target);
    // Both the LF and the CR in the name became blanks, so the header stays a single line.
    EXPECT_EQ(lineOf(text, 0), "! two lines .scl");
    EXPECT_EQ(lineOf(text, 3), "12");

    // The file still imports as the tuning it was written from.
    selectSlot(0);
    x52718_file::ScalaDataImporter importer;
    EXPECT_EQ(importer.read(target), 0);
    EXPECT_EQ(x52718_file::ScalaDataImporter::noteCount, 12);
}

TYPED_TEST(ScalaRoundTrip, ExportThenImportGivesBackTheTuning)
{
    using T = TypeParam;
    svtn_test::ScopedTempFolder folder;
    juce::Random random(20261214);

    // Exported values are whole cents, so a round trip is exact to half a cent.
    constexpr double halfCent = 0.5 / 100.0 + 2.0 / 16384.0;

    constexpr int n = 3;
    this->selectSlot(T::tuningSlot(n));
    auto& record = tuning<T>(n);
    // Entry 0 is skipped because every pitch is exported relative to it.
    for (int i = 1; i < T::entries; ++i)
        setEntry(record.binary.data() + i * 3, T::octave ? random.nextInt({ -12, 23 }) : random.nextInt(128),
                 random.nextInt(T::octave ? 16384 : 16383));
    record.updateMd5();
    // The expected values are taken before `resetBinary`, so what is compared afterwards must come
    // from the import.
    const auto exported = T::library(n);
    const auto file = folder.file("tuning.scl");
    if constexpr (T::octave)
    {
        ASSERT_EQ(OctScalaFileWriter().write(file), 0);
    }
    else
    {
        ASSERT_EQ(ScaleScalaFileWriter().write(file), 0);
    }
    record.resetBinary();
    ASSERT_EQ(x52718_file::ScalaDataImporter().read(file), 0);
    expectEntries<T>(T::library(n), [&](int i) { return T::entryPitch(exported.data() + i * 3); }, halfCent);
}

TEST_F(ScalaImportTest, WritingReplacesWholeFilesAndReportsFailures)
{
    svtn_test::ScopedTempFolder folder;
    const auto target = folder.file("old.scl");
    // Longer than the export, so any tail of the old file left behind would show as '#'.
    ASSERT_TRUE(target.replaceWithText(juce::String::repeatedString("#", 10000)));
    ASSERT_EQ(OctScalaFileWriter().write(target), 0);
    const auto text = fileBytes(target);
    EXPECT_EQ(text.rfind("! old.scl\r\n", 0), 0u);
    EXPECT_EQ(text.find('#'), std::string::npos) << "nothing of the old file remains";

    const auto subfolder = folder.file("folder.scl");
    ASSERT_TRUE(subfolder.createDirectory());
    // A directory at the target cannot be opened; the error is returned and the directory is kept.
    EXPECT_EQ(OctScalaFileWriter().write(subfolder), FileWriteError::OpenFile);
    EXPECT_TRUE(subfolder.isDirectory());
}

TEST_F(ScalaImportTest, TextWriterWritesItsEntriesInOrderAfterTheNameLine)
{
    svtn_test::ScopedTempFolder folder;
    x52718_file::TextScalaFileWriter writer;
    const std::string first(3000, 'a'); // more than one copy chunk
    writer.addDataEntry("MapO.MapO_bin", juce::MemoryBlock(first.data(), first.size()));
    writer.addDataEntry("MapS.MapS_bin", juce::MemoryBlock("tail\r\n", 6));
    // Scala data entries do not reach this file; only the data entries follow the name line, in
    // the order they were added.
    writer.addScalaDataEntry("ScalaO.ScalaO_bin", juce::MemoryBlock("not in the map", 14));
    ASSERT_EQ(writer.writeToFile(folder.file("map.kbm")), 0);
    EXPECT_EQ(fileBytes(folder.file("map.kbm")), "! map.kbm\r\n" + first + "tail\r\n");
}
