/*
 * Tests the result codes of the file layer's readers and what each reader does to its record.
 * Every case builds a zip archive in memory from named entries, with a FileInformation.xml
 * manifest whose items name those entries, writes it to a temporary file and runs one reader on
 * it. The helpers in the anonymous namespace compose manifest text and a full set of valid
 * entries, then spoil that set by replacing an entry, removing it or giving it a wrong checksum.
 * readInto runs the chosen reader on a record filled with samples and compares the record before
 * and after the read. The later tests cover manifest parsing rules, sibling-model tuning files,
 * and how many items libraries and presets take.
 */
#include "data/XmlSupport.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "files/PresetFileReader.h"
#include "files/ProgramFileReader.h"
#include "files/TuneOctFileReader.h"
#include "files/TuneScaleFileReader.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ZipTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace files_test;
using namespace x52718_data;

namespace
{
// Serialises an element with the data layer's XML writer, so the information entries hold the same
// document text the readers parse back.
juce::String documentText(const juce::XmlElement& e) { return data::xml::toDocumentText(e); }

// The contents are inserted unescaped, so callers can inject raw markup such as deep nesting or
// padding. For example, manifestOf(programItem()) gives the declaration, then the root, Product
// and Contents holding one ProgramData item that names P.info and P.bin.
juce::String manifestOf(const juce::String& contents, const juce::String& product = "sorvatone",
                      const juce::String& root = "VelkTNLibrarian_Data")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + "><Product>" + product + "</Product><Contents>"
         + contents + "</Contents></" + root + ">";
}

// Builds one manifest item that names its information entry and its binary entry by file name; a
// reader finds the entries only if these names equal archive entry names exactly.
juce::String item(const juce::String& tag, const juce::String& binaryTag, const juce::String& info, const juce::String& binary)
{
    return "<" + tag + "><Information>" + info + "</Information><" + binaryTag + ">" + binary + "</" + binaryTag + "></" + tag + ">";
}

// The default names equal those of the entries validEntries creates, so an archive built from both
// reads without error.
juce::String programItem(const juce::String& info = "P.info", const juce::String& bin = "P.bin")
{
    return item("ProgramData", "ProgramBinary", info, bin);
}
juce::String scaleItem() { return item("TuneScaleData", "TuneScaleBinary", "S.info", "S.bin"); }
juce::String octaveItem() { return item("TuneOctData", "TuneOctBinary", "O.info", "O.bin"); }
// Favourite and preset items name a single File child instead of an information/binary pair.
juce::String favoriteItem(const juce::String& name = "F.fav") { return "<FavoriteData><File>" + name + "</File></FavoriteData>"; }
juce::String presetItem(const juce::String& name = "I.xml") { return "<PresetInformation><File>" + name + "</File></PresetInformation>"; }

// Works for any record whose binary offers data() and size(); the bytes are copied into the block.
template <typename Record>
juce::MemoryBlock binaryOf(const Record& r) { return juce::MemoryBlock(r.binary.data(), r.binary.size()); }

// The NumOfProg element is passed in whole, so an empty string drops it;
// ItemCountsOfLibrariesAndPresets expects 200 in that case. Version 7 and DataID ID-1 are asserted
// there too.
juce::MemoryBlock presetInformationText(const juce::String& numOfProg = "<NumOfProg>200</NumOfProg>")
{
    return bytesOf("<sorvatone_Preset><DataID>ID-1</DataID><Name>N</Name><Author>A</Author><Version>7</Version>"
                   + numOfProg + "<Date>D</Date><Prefix>X</Prefix><Copyright>C</Copyright></sorvatone_Preset>");
}

// Valid entries for every kind of item; each case starts from these and spoils one thing.
std::vector<RawEntry> validEntries(const juce::String& manifestText)
{
    // Every record comes from seed 77, and the program read back is compared with
    // sampleProgram(77) in ManifestReadingRules.
    const auto program = sampleProgram(77);
    const auto scale = sampleScale(77);
    const auto octave = sampleOctave(77);
    // The manifest is kept last, because the "manifest name in other case" case renames e.back()
    // to spoil it.
    return { { "P.bin", binaryOf(program) },
             { "P.info", bytesOf(documentText(*program.createInformationXml())) },
             { "S.bin", binaryOf(scale) },
             { "S.info", bytesOf(documentText(*scale.createInformationXml())) },
             { "O.bin", binaryOf(octave) },
             { "O.info", bytesOf(documentText(*octave.createInformationXml())) },
             { "F.fav", bytesOf(documentText(*FavoriteData().createXml())) },
             { "I.xml", presetInformationText() },
             { "FileInformation.xml", bytesOf(manifestText) } };
}

// The vector is taken by value, so the caller's set stays intact. Every entry of that name gets
// the data; if no entry has the name, nothing is added and the set comes back unchanged.
std::vector<RawEntry> with(std::vector<RawEntry> entries, const std::string& name, const juce::MemoryBlock& data)
{
    for (auto& e : entries)
        if (e.name == name)
            e.data = juce::MemoryBlock(data); // copy-assigning an empty MemoryBlock passes null to memcpy
    return entries;
}

// Uses erase-remove, so every entry with the name is removed; an unknown name leaves the set as it
// was.
std::vector<RawEntry> without(std::vector<RawEntry> entries, const std::string& name)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const RawEntry& e) { return e.name == name; }),
                  entries.end());
    return entries;
}

// Chooses which reader readInto runs and which parts of the record it compares.
enum class Reader { library, program, scale, octave, preset };

// Reads the file into the one record and reports whether the record kept its contents.
template <typename RecordReader, typename Record>
int readOne(Record record, const juce::File& file, bool& unchanged)
{
    // The record is taken by value, so each call starts from the sample it was given and keeps a
    // copy to compare after the read.
    const auto before = record;
    const auto code = RecordReader(&record).read(file);
    // if constexpr compiles only the comparison that fits the record type: programs use
    // sameProgram, scale and octave records use sameTuning.
    if constexpr (std::is_same_v<Record, ProgramData>)
        unchanged = sameProgram(record, before);
    else
        unchanged = sameTuning(record, before);
    return code;
}

// Reads the file into a non-default record and reports whether the record kept its contents.
int readInto(Reader reader, const juce::File& file, bool& unchanged)
{
    switch (reader)
    {
        case Reader::library:
        {
            // Only the favourite program numbers, program 0 and octave slot 5 are compared, so a
            // change elsewhere in the library goes unnoticed by these cases.
            auto library = std::make_unique<LibraryData>(sampleLibrary());
            const auto before = std::make_unique<LibraryData>(*library);
            const auto code = x52718_file::LibraryFileReader(library.get()).read(file);
            unchanged = library->favoriteData.programNumbers == before->favoriteData.programNumbers
                     && sameProgram(library->programData[0], before->programData[0])
                     && sameTuning(library->tuneOctData[5], before->tuneOctData[5]);
            return code;
        }
        case Reader::program: return readOne<x52718_file::ProgramFileReader>(sampleProgram(5), file, unchanged);
        case Reader::scale: return readOne<x52718_file::TuneScaleFileReader>(sampleScale(5), file, unchanged);
        case Reader::octave: return readOne<x52718_file::TuneOctFileReader>(sampleOctave(5), file, unchanged);
        case Reader::preset:
        {
            auto preset = std::make_unique<PresetData>(samplePreset("before"));
            const auto code = x52718_file::PresetFileReader(preset.get()).read(file);
            // samplePreset("before") is built again to serve as the expected value; only the
            // information and program 0 are compared.
            unchanged = sameInformation(preset->information, samplePreset("before").information)
                     && sameProgram(preset->programData[0], samplePreset("before").programData[0]);
            return code;
        }
    }
    // Reached only for a Reader value outside the listed ones; it also leaves unchanged unset.
    return -1;
}

// The archive of these entries, the one named declaring the given CRC-32 in place of its own.
juce::MemoryBlock withChecksum(std::vector<RawEntry> entries, const std::string& name, juce::uint32 checksum)
{
    // Every entry of that name gets the declared checksum; buildZip writes it in place of the
    // computed CRC-32, while the entry data stays correct.
    for (auto& entry : entries)
        if (entry.name == name)
            entry.declaredChecksum = checksum;
    return buildZip(entries);
}

juce::String nested(int depth)
{
    // Example: nested(2) gives <n><n></n></n>. Inside Contents this adds to the manifest's own
    // depth of two below the document.
    juce::String open, close;
    for (int i = 0; i < depth; ++i)
    {
        open << "<n>";
        close << "</n>";
    }
    return open + close;
}
} // namespace

// Every read code a container reports, each shown by a small file; a failed read leaves the
// record as it was (the library and preset readers reset theirs only once the container read).
TEST(ReadCodes, EachFaultGivesItsCodeAndLeavesTheRecordAlone)
{
    // good has every entry but a manifest that names only the program, so scale, octave, favourite
    // and preset lookups find no item. full has a manifest that names every kind.
    const auto programManifest = manifestOf(programItem());
    const auto fullManifest = manifestOf(favoriteItem() + presetItem() + programItem() + scaleItem() + octaveItem());
    const auto good = validEntries(programManifest);
    const auto full = validEntries(fullManifest);

    // 40 MiB of zero bytes deflates to a small entry. The "deflate bomb" case expects inflation to
    // fail instead of the whole block being produced.
    juce::MemoryBlock zeros((size_t) 40 * 1024 * 1024, true);
    RawEntry huge{ "P.bin", bytesOf("x") };
    // The entry holds one byte but claims 0xFFFFFFFF bytes uncompressed.
    huge.declaredUncompressedSize = 0xFFFFFFFF;
    auto hugeEntries = without(good, "P.bin");
    hugeEntries.push_back(huge);
    auto corruptDirectory = buildZip(good);
    // Zip's end record closes with a four-byte directory offset and then a two-byte comment
    // length. With no comment, size-3 is the offset's top byte, so writing 0x7F there moves the
    // offset up by nearly 2 GiB.
    corruptDirectory[corruptDirectory.getSize() - 3] = (char) 0x7F; // directory offset far past the end

    // Keeps only the first half of a valid archive, so the central directory and the end record
    // are gone.
    const juce::MemoryBlock truncated(buildZip(good).getData(), buildZip(good).getSize() / 2);

    // resetsRecord marks cases where the reader is expected to change the record; the loop expects
    // unchanged to equal its negation.
    struct Case
    {
        const char* what;
        Reader reader;
        juce::MemoryBlock bytes;
        int code;
        bool resetsRecord = false;
    };

    // The product string is compared case-sensitively, and 1001 items of one kind are rejected
    // while 1000 pass in ManifestReadingRules. The library and preset readers fail after resetting
    // once the container read, hence true for those. A wrong checksum fails only on an entry a
    // reader uses; the unused Extra entry passes and the program read replaces sample 5. The
    // program binary size limit triggers during inflation: 447 bytes fails, ManifestReadingRules
    // reads 449, and 4097 fails.
    const std::vector<Case> cases{
        { "product of another model", Reader::program, buildZip(validEntries(manifestOf(programItem(), "korvanta"))), FileReadError::DifferentTargetDevice },
        { "product in capitals", Reader::program, buildZip(validEntries(manifestOf(programItem(), "SORVATONE"))), FileReadError::DifferentTargetDevice },
        { "not a zip archive", Reader::program, bytesOf(juce::String::repeatedString("not a zip ", 100)), FileReadError::FailedToUncompressZipFile },
        { "archive without entries", Reader::program, buildZip({}), FileReadError::FailedToUncompressZipFile },
        { "folder entry", Reader::program, [&] { auto e = good; e.push_back({ "folder/", {} }); return buildZip(e); }(), FileReadError::FailedToUncompressZipFile },
        { "entry declaring 4 GiB", Reader::program, buildZip(hugeEntries), FileReadError::FailedToUncompressZipFile },
        { "deflate bomb", Reader::program, buildZip(with(good, "P.bin", zeros)), FileReadError::FailedToUncompressZipFile },
        { "truncated archive", Reader::library, truncated, FileReadError::FailedToUncompressZipFile },
        { "corrupt central directory", Reader::program, corruptDirectory, FileReadError::FailedToUncompressZipFile },
        { "manifest absent", Reader::program, buildZip(without(good, "FileInformation.xml")), FileReadError::FailedToParseXmlDocument },
        { "manifest name in other case", Reader::program,
          [&] { auto e = good; e.back().name = "fileinformation.xml"; return buildZip(e); }(), FileReadError::FailedToParseXmlDocument },
        { "manifest empty", Reader::program, buildZip(with(good, "FileInformation.xml", {})), FileReadError::FailedToParseXmlDocument },
        { "manifest not XML", Reader::program, buildZip(with(good, "FileInformation.xml", bytesOf("<VelkTNLibrarian_Data><Product>"))), FileReadError::FailedToParseXmlDocument },
        { "manifest with entity declarations", Reader::program,
          buildZip(with(good, "FileInformation.xml",
                        bytesOf("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                "<VelkTNLibrarian_Data><Product>sorvatone &b;</Product><Contents/></VelkTNLibrarian_Data>"))), FileReadError::FailedToParseXmlDocument },
        { "manifest nested 100 deep", Reader::program,
          buildZip(with(good, "FileInformation.xml", bytesOf(manifestOf(programItem() + nested(100))))), FileReadError::FailedToParseXmlDocument },
        { "manifest with another root", Reader::program, buildZip(validEntries(manifestOf(programItem(), "sorvatone", "Library"))), FileReadError::InvalidXmlDocument },
        { "manifest without Product", Reader::program,
          buildZip(with(good, "FileInformation.xml", bytesOf("<VelkTNLibrarian_Data><Contents>" + programItem() + "</Contents></VelkTNLibrarian_Data>"))), FileReadError::InvalidXmlDocument },
        { "manifest without Contents", Reader::program,
          buildZip(with(good, "FileInformation.xml", bytesOf("<VelkTNLibrarian_Data><Product>sorvatone</Product></VelkTNLibrarian_Data>"))), FileReadError::InvalidXmlDocument },
        { "manifest listing 1001 programs", Reader::program,
          buildZip(validEntries(manifestOf(juce::String::repeatedString(programItem(), 1001)))), FileReadError::InvalidXmlDocument },
        { "favourites entry missing", Reader::library, buildZip(without(full, "F.fav")), FileReadError::FavoriteDataMissing },
        { "library without favourites", Reader::library, buildZip(good), FileReadError::FavoriteDataMissing, true },
        { "program binary missing", Reader::program, buildZip(without(good, "P.bin")), FileReadError::ProgramDataMissing },
        { "program information missing", Reader::program, buildZip(without(good, "P.info")), FileReadError::ProgramDataMissing },
        { "entry name in other case", Reader::program, buildZip(validEntries(manifestOf(programItem("P.info", "p.bin")))), FileReadError::ProgramDataMissing },
        { "hostile entry names", Reader::program,
          buildZip(validEntries(manifestOf(programItem("../../../../etc/passwd", "/etc/passwd")))), FileReadError::ProgramDataMissing },
        { "no program item", Reader::program, buildZip(validEntries(manifestOf(scaleItem()))), FileReadError::ProgramDataMissing },
        { "scale entry missing", Reader::scale, buildZip(without(full, "S.info")), FileReadError::TuneScaleDataMissing },
        { "no scale item", Reader::scale, buildZip(good), FileReadError::TuneScaleDataMissing },
        { "octave entry missing", Reader::octave, buildZip(without(full, "O.bin")), FileReadError::TuneOctDataMissing },
        { "no octave item", Reader::octave, buildZip(good), FileReadError::TuneOctDataMissing },
        { "preset information missing", Reader::preset, buildZip(without(full, "I.xml")), FileReadError::PresetInformationMissing },
        { "no preset information item", Reader::preset, buildZip(good), FileReadError::PresetInformationMissing, true },
        { "favourites not XML", Reader::library, buildZip(with(full, "F.fav", bytesOf("<sorvatone_Favorite><Bank>"))), FileReadError::FailedToReadFavoriteData },
        { "favourites with another root", Reader::library, buildZip(with(full, "F.fav", bytesOf("<Favorite/>"))), FileReadError::FailedToReadFavoriteData },
        { "program binary of 447 bytes", Reader::program, buildZip(with(good, "P.bin", juce::MemoryBlock(447, true))), FileReadError::FailedToReadProgramBinary },
        { "empty program binary", Reader::program, buildZip(with(good, "P.bin", {})), FileReadError::FailedToReadProgramBinary },
        { "scale binary of 383 bytes", Reader::scale, buildZip(with(full, "S.bin", juce::MemoryBlock(383, true))), FileReadError::FailedToReadTuneScaleBinary },
        { "octave binary of 35 bytes", Reader::octave, buildZip(with(full, "O.bin", juce::MemoryBlock(35, true))), FileReadError::FailedToReadTuneOctBinary },
        { "program information not XML", Reader::program, buildZip(with(good, "P.info", bytesOf("Programmer: me"))), FileReadError::FailedToReadProgramInformation },
        { "program information of a scale", Reader::program,
          buildZip(with(good, "P.info", bytesOf("<sorvatone_TuneScaleInformation/>"))), FileReadError::FailedToReadProgramInformation },
        { "scale information of a program", Reader::scale,
          buildZip(with(full, "S.info", bytesOf("<sorvatone_ProgramInformation/>"))), FileReadError::FailedToReadTuneScaleInformation },
        { "octave information of a scale", Reader::octave,
          buildZip(with(full, "O.info", bytesOf("<keltavine_TuneScaleInformation/>"))), FileReadError::FailedToReadTuneOctInformation },
        { "preset information not XML", Reader::preset, buildZip(with(full, "I.xml", bytesOf("<sorvatone_Preset>"))), FileReadError::FailedToReadPresetInformation },
        { "preset information with another root", Reader::preset, buildZip(with(full, "I.xml", bytesOf("<Preset/>"))), FileReadError::FailedToReadPresetInformation },
        // An entry read is checked against its record; one that nothing reads is not inflated.
        { "program information not matching its checksum", Reader::program, withChecksum(good, "P.info", 1), FileReadError::FailedToUncompressZipFile },
        { "an entry the manifest does not name, not matching its checksum", Reader::program,
          [&] { auto e = good; e.push_back({ "Extra", bytesOf("x") }); return withChecksum(e, "Extra", 1); }(), FileReadError::NoError, true },
        // Each kind of entry is held to what it can hold, far over what the application writes.
        { "manifest over its bound", Reader::program,
          buildZip(with(good, "FileInformation.xml", bytesOf(manifestOf(programItem() + juce::String::repeatedString(" ", 256 << 10))))),
          FileReadError::FailedToParseXmlDocument },
        { "favourites over their bound", Reader::library,
          buildZip(with(full, "F.fav", bytesOf("<sorvatone_Favorite>" + juce::String::repeatedString(" ", 16 << 10) + "</sorvatone_Favorite>"))),
          FileReadError::FailedToReadFavoriteData },
        { "preset information over its bound", Reader::preset,
          buildZip(with(full, "I.xml", bytesOf("<sorvatone_Preset><Name>" + juce::String::repeatedString("n", 64 << 10) + "</Name></sorvatone_Preset>"))),
          FileReadError::FailedToReadPresetInformation },
        { "program information over its bound", Reader::program,
          buildZip(with(good, "P.info", bytesOf("<sorvatone_ProgramInformation><Comment>" + juce::String::repeatedString("c", 16 << 10)
                                                + "</Comment></sorvatone_ProgramInformation>"))),
          FileReadError::FailedToReadProgramInformation },
        { "program binary over its bound", Reader::program, buildZip(with(good, "P.bin", juce::MemoryBlock(4097, true))), FileReadError::FailedToUncompressZipFile },
    };

    // One file is overwritten by each case; SCOPED_TRACE tags any failure with the case's
    // description.
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("case.bin");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // ASSERT stops the test if the write fails, so a later case never reads stale bytes.
        ASSERT_TRUE(writeBytes(file, c.bytes));
        bool unchanged = false;
        EXPECT_EQ(readInto(c.reader, file, unchanged), c.code);
        EXPECT_EQ(unchanged, ! c.resetsRecord);
    }

    // A file that cannot be opened at all is not a damaged archive: the open-file code.
    bool unchanged = false;
    // Both a missing file and the folder itself (temp.get()) give OpenFile and leave the record
    // alone; readInto sets unchanged on each call, so reusing the flag is harmless.
    EXPECT_EQ(readInto(Reader::program, temp.file("missing.svtnprog"), unchanged), FileReadError::OpenFile);
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(readInto(Reader::library, temp.get(), unchanged), FileReadError::OpenFile);
    EXPECT_TRUE(unchanged);
}

TEST(ReadCodes, ManifestReadingRules)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("rules.svtnprog");
    // Same seed as validEntries, so a correct read reproduces this program exactly.
    const auto program = sampleProgram(77);

    // Element names in any case; blanks around the product; extra entries and unknown elements
    // ignored; an element missing a child adds no item; a long binary is cut to 448 bytes.
    auto entries = validEntries("<velktnlibrarian_data><PRODUCT>  sorvatone qx </PRODUCT><contents NumProgramData=\"9\">"
                                "<Other/><programdata><Information>P.info</Information></programdata>"
                                "<programdata><INFORMATION>P.info</INFORMATION><programBINARY>P.bin</programBINARY></programdata>"
                                "</contents></velktnlibrarian_data>");
    // 449 bytes, one past the program binary; the read below still compares equal to the sample.
    auto longer = binaryOf(program);
    longer.append("\x01", 1);
    entries = with(entries, "P.bin", longer);
    // An entry the manifest does not name, which the reader must skip without error.
    entries.push_back({ "unnamed.bin", bytesOf("ignored") });
    ASSERT_TRUE(writeBytes(file, buildZip(entries)));

    // The container reader is used directly so that its item lists can be inspected.
    x52718_file::ZipLibraryFileReader reader(file);
    ASSERT_EQ(reader.read(), FileReadError::NoError);
    // The first programdata lacks a binary child and yields no item; the second yields the only
    // one. The NumProgramData attribute and the Other element change nothing.
    ASSERT_EQ(reader.programFiles.size(), 1u);
    EXPECT_TRUE(sameProgram(reader.programFiles[0].programData, program));

    // Up to 1000 items of a kind are listed (here all naming the same entries).
    ASSERT_TRUE(writeBytes(file, buildZip(validEntries(manifestOf(juce::String::repeatedString(programItem(), 1000))))));
    x52718_file::ZipLibraryFileReader many(file);
    ASSERT_EQ(many.read(), FileReadError::NoError);
    // Items are not merged by entry name: 1000 items naming the same two entries give 1000 program
    // files.
    EXPECT_EQ(many.programFiles.size(), 1000u);

    // A sibling model's product: favourites elements are ignored, even one naming nothing.
    ASSERT_TRUE(writeBytes(file, buildZip(validEntries(manifestOf(favoriteItem("nothing") + programItem(), "draventa")))));
    x52718_file::ZipLibraryFileReader sibling(file);
    // A favourites item naming a missing entry fails nothing here, unlike FavoriteDataMissing in
    // the library case.
    ASSERT_EQ(sibling.read(), FileReadError::NoError);
    EXPECT_TRUE(sibling.favoriteFiles.empty());
    EXPECT_EQ(sibling.programFiles.size(), 1u);
}

// Tuning files of the sibling models: their products and information roots read like our own.
TEST(ReadCodes, SiblingModelTuningFilesRead)
{
    // Each row gives the file name, the product written to the manifest, the root of the
    // information document and whether it is a scale or an octave file.
    struct Sibling
    {
        const char* file;
        const char* product;
        const char* root;
        bool scale;
    };
    const Sibling siblings[] = {
        { "k.kltvtuns", "keltavine", "keltavine_TuneScaleInformation", true },
        { "q.svtnqxtuns", "sorvatone qx", "sorvatoneqx_TuneScaleInformation", true },
        { "k.kltvtuno", "keltavine", "keltavine_TuneOctInformation", false },
        { "q.svtnqxtuno", "sorvatone qx", "sorvatoneqx_TuneOctInformation", false },
        { "d.kltvtuno", "draventa", "sorvatone_TuneOctInformation", false },
    };

    svtn_test::ScopedTempFolder temp;
    for (const auto& s : siblings)
    {
        SCOPED_TRACE(s.file);
        // Seed 31 differs from the default records, so the binary check shows the reader replaced
        // it.
        const auto source = s.scale ? binaryOf(sampleScale(31)) : binaryOf(sampleOctave(31));
        const auto info = bytesOf(juce::String("<") + s.root + "><Programmer>Sib</Programmer><Comment>c</Comment></" + s.root + ">");
        const auto contents = s.scale ? item("TuneScaleData", "TuneScaleBinary", "TunS_000.TunS_info", "TunS_000.TunS_bin")
                                      : item("TuneOctData", "TuneOctBinary", "TunO_000.TunO_info", "TunO_000.TunO_bin");
        // The entry names share a prefix, and the item written below names the same two entries.
        const std::string prefix = s.scale ? "TunS_000.TunS_" : "TunO_000.TunO_";
        const auto file = temp.file(s.file);
        ASSERT_TRUE(writeBytes(file, buildZip({ { prefix + "bin", source }, { prefix + "info", info },
                                                { "FileInformation.xml", bytesOf(manifestOf(contents, s.product)) } })));

        x52718_file::ZipLibraryFileReader container(file);
        ASSERT_EQ(container.read(), FileReadError::NoError);
        if (s.scale)
        {
            EXPECT_EQ(container.tuneScaleFiles.at(0).tuneScaleData.information.programmer, "Sib");
            TuneScaleData scale;
            scale.information.comment = "mine";
            // The file is read again through the single-record reader into a record that already
            // has a comment.
            ASSERT_EQ(x52718_file::TuneScaleFileReader(&scale).read(file), FileReadError::NoError);
            EXPECT_EQ(binaryOf(scale), source);
            // The md5 ends up equal to that of the sample the bytes came from.
            EXPECT_EQ(scale.md5, sampleScale(31).md5);
            // The binary and md5 come from the file, but the record keeps its own comment instead
            // of the file's information.
            EXPECT_EQ(scale.information.comment, "mine");
        }
        else
        {
            EXPECT_EQ(container.tuneOctFiles.at(0).tuneOctData.information.programmer, "Sib");
            TuneOctData octave;
            ASSERT_EQ(x52718_file::TuneOctFileReader(&octave).read(file), FileReadError::NoError);
            EXPECT_EQ(binaryOf(octave), source);
            EXPECT_EQ(octave.md5, sampleOctave(31).md5);
        }
    }
}

TEST(ReadCodes, ItemCountsOfLibrariesAndPresets)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("counts.svtnlib");

    // Writes a library with the given counts; a favourites document is always added and listed, so
    // the library reader does not stop at FavoriteDataMissing.
    const auto writeLibrary = [&](int programs, int scales, int octaves) {
        x52718_file::ZipLibraryFileWriter writer;
        writer.addDocumentEntry("FavoriteData.fav_data", *FavoriteData().createXml());
        writer.favoriteFiles.emplace_back("FavoriteData.fav_data");
        for (int i = 0; i < programs; ++i) writer.addProgramData(sampleProgram(i));
        for (int i = 0; i < scales; ++i) writer.addTuneScaleData(sampleScale(i));
        for (int i = 0; i < octaves; ++i) writer.addTuneOctData(sampleOctave(i));
        return writer.writeToFile(file);
    };

    ASSERT_EQ(writeLibrary(150, 8, 2), FileWriteError::NoError);
    // Starts from sample contents so that default slots after the read show they were reset and
    // not merely left.
    auto library = std::make_unique<LibraryData>(sampleLibrary());
    ASSERT_EQ(x52718_file::LibraryFileReader(library.get()).read(file), FileReadError::NoError);
    EXPECT_TRUE(sameProgram(library->programData[149], sampleProgram(149)));
    // Slot 150 is past the 150 programs written and comes back as a default ProgramData, in binary
    // and md5.
    EXPECT_EQ(library->programData[150].binary, ProgramData().binary);
    EXPECT_EQ(library->programData[150].md5, ProgramData().md5);
    EXPECT_EQ(library->tuneScaleData[5].binary, sampleScale(5).binary);
    EXPECT_EQ(library->tuneOctData[1].binary, sampleOctave(1).binary);
    // Likewise octave slot 2 after two written octaves is back at the default.
    EXPECT_EQ(library->tuneOctData[2].binary, TuneOctData().binary);

    ASSERT_EQ(writeLibrary(250, 0, 0), FileWriteError::NoError);
    ASSERT_EQ(x52718_file::LibraryFileReader(library.get()).read(file), FileReadError::NoError);
    // A file with 250 programs still reads without error, and slot 199 holds the 200th program.
    EXPECT_TRUE(sameProgram(library->programData[199], sampleProgram(199)));

    // Preset: 100 program items, NumOfProg missing, "12abc" or without digits.
    const struct
    {
        juce::String numOfProg;
        int expected;
    } presetCases[] = { { "", 200 }, { "<NumOfProg>12abc</NumOfProg>", 12 }, { "<NumOfProg>abc</NumOfProg>", 0 } };
    for (const auto& c : presetCases)
    {
        x52718_file::ZipLibraryFileWriter writer;
        // The raw entry keeps the NumOfProg text exactly as given, where a document entry would be
        // rebuilt from XML.
        writer.archive.addEntry("PresetInformation.xml", presetInformationText(c.numOfProg));
        writer.presetInformationFiles.emplace_back("PresetInformation.xml");
        for (int i = 0; i < 100; ++i)
            writer.addProgramData(sampleProgram(i));
        ASSERT_EQ(writer.writeToFile(file), FileWriteError::NoError);

        auto preset = std::make_unique<PresetData>(samplePreset("old"));
        ASSERT_EQ(x52718_file::PresetFileReader(preset.get()).read(file), FileReadError::NoError);
        // Only NumOfProg varies between these cases; Version and DataID check that the rest of the
        // information was taken from the file.
        EXPECT_EQ(preset->information.NumOfProg, c.expected);
        EXPECT_EQ(preset->information.Version, 7);
        EXPECT_EQ(preset->information.DataID, "ID-1");
        EXPECT_TRUE(sameProgram(preset->programData[99], sampleProgram(99)));
        // Slot 100 is past the written programs and resets to the default, even though the preset
        // started from samplePreset("old").
        EXPECT_EQ(preset->programData[100].binary, ProgramData().binary);
        EXPECT_EQ(preset->programData[100].md5, ProgramData().md5);
    }
}
