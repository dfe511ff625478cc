/*
 * Checks that each container writer (library, preset, program, scale, octave) produces a zip
 * archive that its reader reads back unchanged, with a fixed entry order and a FileInformation.xml
 * manifest whose Contents counts and children match the entries. Helpers shell out to unzip to
 * list entries and use MemoryBasedZipUncompressor to pull out and parse the manifest. The last
 * test also runs unzip, xmllint and a Python zipfile script over every written file. That script
 * rebuilds each container in four other zip layouts, and the readers must still accept all of
 * them. Each test writes into its own ScopedTempFolder.
 */
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "files/LibraryFileWriter.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFileReader.h"
#include "files/PresetFileWriter.h"
#include "files/ProgramFileReader.h"
#include "files/ProgramFileWriter.h"
#include "files/TuneOctFileReader.h"
#include "files/TuneOctFileWriter.h"
#include "files/TuneScaleFileReader.h"
#include "files/TuneScaleFileWriter.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ZipTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace files_test;
using namespace x52718_data;

namespace
{
// Lists entry names in archive order using `unzip -Z1`, one per line. trimEnd drops the final
// newline so fromLines yields no empty last item. A nonzero exit is recorded as a failure, but the
// list is still returned, so the caller's comparison runs and reports too.
juce::StringArray listEntries(const juce::File& file)
{
    const auto result = run({ "unzip", "-Z1", file.getFullPathName() });
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return juce::StringArray::fromLines(result.output.trimEnd());
}

// Builds the paired names for count items, binary before info, each with a zero-padded index. For
// example ("Prog_", ".prog_bin", ".prog_info", 2) gives Prog_000.prog_bin, Prog_000.prog_info,
// Prog_001.prog_bin, Prog_001.prog_info. Callers compare joined lists, so this order is part of
// what is tested.
juce::StringArray itemEntries(const char* prefix, const char* binarySuffix, const char* infoSuffix, int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
    {
        // %03d pads to three digits: 5 becomes "005" and 199 stays "199".
        const auto base = prefix + juce::String::formatted("%03d", i);
        names.add(base + binarySuffix);
        names.add(base + infoSuffix);
    }
    return names;
}

// Uncompresses the whole archive in memory and parses its manifest, returning null when there is
// no FileInformation.xml entry. When text is given it also receives the raw XML, so callers can
// check header bytes that parsing would hide.
std::unique_ptr<juce::XmlElement> manifestOf(const juce::File& file, juce::String* text = nullptr)
{
    MemoryBasedZipUncompressor zip(file);
    EXPECT_TRUE(zip.uncompressAllEntries().wasOk());
    const auto* bytes = zip.getEntryData("FileInformation.xml");
    if (bytes == nullptr)
        return nullptr;
    if (text != nullptr)
        *text = bytes->toString();
    return juce::parseXML(bytes->toString());
}
} // namespace

// Writes the sample library with LibraryFileWriter, then reads it with ZipLibraryFileReader, which
// returns each item as its own record. Expects one favorites record, 200 programs and 6 of each
// tuning kind. Comparing by index shows that item order is kept.
TEST(LibraryContainer, LibraryItemsRoundTripWithAllTheirTexts)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("lib.svtnlib");
    const auto library = sampleLibrary();
    ASSERT_EQ(x52718_file::LibraryFileWriter(&library).write(file), FileWriteError::NoError);

    x52718_file::ZipLibraryFileReader reader(file);
    ASSERT_EQ(reader.read(), FileReadError::NoError);
    ASSERT_EQ(reader.favoriteFiles.size(), 1u);
    EXPECT_EQ(reader.favoriteFiles[0].favoriteData.programNumbers, library.favoriteData.programNumbers);
    ASSERT_EQ(reader.programFiles.size(), 200u);
    for (size_t i = 0; i < 200; ++i)
        EXPECT_TRUE(sameProgram(reader.programFiles[i].programData, library.programData[i])) << i;
    ASSERT_EQ(reader.tuneScaleFiles.size(), 6u);
    ASSERT_EQ(reader.tuneOctFiles.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(sameTuning(reader.tuneScaleFiles[i].tuneScaleData, library.tuneScaleData[i])) << i;
        EXPECT_TRUE(sameTuning(reader.tuneOctFiles[i].tuneOctData, library.tuneOctData[i])) << i;
    }
}

// Round-trips each kind through its public writer and reader pair. Tuning readers are checked only
// for binary and md5, and their target's information text set before the read must survive it.
// Program and preset results are compared with sameProgram and sameInformation.
TEST(LibraryContainer, EveryKindReadsBackUnchangedThroughItsReader)
{
    svtn_test::ScopedTempFolder temp;

    const auto library = sampleLibrary();
    ASSERT_EQ(x52718_file::LibraryFileWriter(&library).write(temp.file("a.svtnlib")), FileWriteError::NoError);
    LibraryData libraryBack;
    // Set before reading so the check after the read can show that the library reader leaves a
    // tuning's information comment in the target as it was.
    libraryBack.tuneScaleData[0].information.comment = "the target's own text";
    ASSERT_EQ(x52718_file::LibraryFileReader(&libraryBack).read(temp.file("a.svtnlib")), FileReadError::NoError);
    EXPECT_EQ(libraryBack.favoriteData.programNumbers, library.favoriteData.programNumbers);
    for (size_t i = 0; i < 200; ++i)
        EXPECT_TRUE(sameProgram(libraryBack.programData[i], library.programData[i])) << i;
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(libraryBack.tuneScaleData[i].binary, library.tuneScaleData[i].binary);
        EXPECT_EQ(libraryBack.tuneScaleData[i].md5, library.tuneScaleData[i].md5);
        EXPECT_EQ(libraryBack.tuneOctData[i].binary, library.tuneOctData[i].binary);
        EXPECT_EQ(libraryBack.tuneOctData[i].md5, library.tuneOctData[i].md5);
    }
    EXPECT_EQ(libraryBack.tuneScaleData[0].information.comment, "the target's own text");

    const auto program = sampleProgram(9);
    ASSERT_EQ(x52718_file::ProgramFileWriter(&program).write(temp.file("p.svtnprog")), FileWriteError::NoError);
    ProgramData programBack;
    ASSERT_EQ(x52718_file::ProgramFileReader(&programBack).read(temp.file("p.svtnprog")), FileReadError::NoError);
    EXPECT_TRUE(sameProgram(programBack, program));

    const auto scale = sampleScale(4);
    ASSERT_EQ(x52718_file::TuneScaleFileWriter(&scale).write(temp.file("s.svtntuns")), FileWriteError::NoError);
    TuneScaleData scaleBack;
    // Same check for the scale reader: a programmer text already in the target is expected to stay
    // after the read.
    scaleBack.information.programmer = "kept";
    ASSERT_EQ(x52718_file::TuneScaleFileReader(&scaleBack).read(temp.file("s.svtntuns")), FileReadError::NoError);
    EXPECT_EQ(scaleBack.binary, scale.binary);
    EXPECT_EQ(scaleBack.md5, scale.md5);
    EXPECT_EQ(scaleBack.information.programmer, "kept");

    const auto octave = sampleOctave(5);
    ASSERT_EQ(x52718_file::TuneOctFileWriter(&octave).write(temp.file("o.svtntuno")), FileWriteError::NoError);
    TuneOctData octaveBack;
    ASSERT_EQ(x52718_file::TuneOctFileReader(&octaveBack).read(temp.file("o.svtntuno")), FileReadError::NoError);
    EXPECT_EQ(octaveBack.binary, octave.binary);
    EXPECT_EQ(octaveBack.md5, octave.md5);

    const auto preset = samplePreset("Factory/01");
    ASSERT_EQ(x52718_file::PresetFileWriter(&preset).write(temp.file("f.svtnpreset")), FileWriteError::NoError);
    auto presetBack = std::make_unique<PresetData>();
    ASSERT_EQ(x52718_file::PresetFileReader(presetBack.get()).read(temp.file("f.svtnpreset")), FileReadError::NoError);
    EXPECT_TRUE(sameInformation(presetBack->information, preset.information));
    for (size_t i = 0; i < 200; ++i) // NumOfProg 100 limits neither writing nor reading
        EXPECT_TRUE(sameProgram(presetBack->programData[i], preset.programData[i])) << i;
}

// Entry names, their order, the manifest's counts and children, for each kind of file.
TEST(LibraryContainer, EntriesAndManifestOfEachKind)
{
    svtn_test::ScopedTempFolder temp;
    const auto library = sampleLibrary();
    const auto preset = samplePreset("P");
    const auto program = sampleProgram(1);
    const auto scale = sampleScale(1);
    const auto octave = sampleOctave(1);

    // One file kind: its name in the temp folder, a writer call whose FileWriteError result is
    // returned as int, the exact entry list in archive order, the Contents attributes as
    // Name=value in attribute order, and the Contents child tag names in order.
    struct Kind
    {
        const char* file;
        std::function<int(const juce::File&)> write;
        juce::StringArray entries;
        juce::StringArray counts; // "Name=value" in attribute order
        juce::StringArray children;
    };

    // Library layout: favorites first, then the program, scale and octave pairs, with the manifest
    // last; 1 + 400 + 12 + 12 + 1 = 426 entries.
    juce::StringArray libraryEntries{ "FavoriteData.fav_data" };
    libraryEntries.addArray(itemEntries("Prog_", ".prog_bin", ".prog_info", 200));
    libraryEntries.addArray(itemEntries("TunS_", ".TunS_bin", ".TunS_info", 6));
    libraryEntries.addArray(itemEntries("TunO_", ".TunO_bin", ".TunO_info", 6));
    libraryEntries.add("FileInformation.xml");
    // Contents children follow the same item order: 1 + 200 + 6 + 6 = 213 elements.
    juce::StringArray libraryChildren{ "FavoriteData" };
    for (int i = 0; i < 200; ++i) libraryChildren.add("ProgramData");
    for (int i = 0; i < 6; ++i) libraryChildren.add("TuneScaleData");
    for (int i = 0; i < 6; ++i) libraryChildren.add("TuneOctData");

    // Preset layout: the preset information, 200 program pairs, then the manifest; 1 + 400 + 1 =
    // 402 entries.
    juce::StringArray presetEntries{ "PresetInformation.xml" };
    presetEntries.addArray(itemEntries("Prog_", ".prog_bin", ".prog_info", 200));
    presetEntries.add("FileInformation.xml");
    juce::StringArray presetChildren{ "PresetInformation" };
    for (int i = 0; i < 200; ++i) presetChildren.add("ProgramData");

    // The scale and octave kinds expect only four counts, with no NumFavoriteData. So the
    // attribute set itself differs by kind, not just the values.
    const std::vector<Kind> kinds{
        { "l.svtnlib", [&](const juce::File& f) { return x52718_file::LibraryFileWriter(&library).write(f); },
          libraryEntries,
          { "NumFavoriteData=1", "NumProgramData=200", "NumPresetInformation=0", "NumTuneScaleData=6", "NumTuneOctData=6" },
          libraryChildren },
        { "p.svtnpreset", [&](const juce::File& f) { return x52718_file::PresetFileWriter(&preset).write(f); },
          presetEntries,
          { "NumFavoriteData=0", "NumProgramData=200", "NumPresetInformation=1", "NumTuneScaleData=0", "NumTuneOctData=0" },
          presetChildren },
        { "p.svtnprog", [&](const juce::File& f) { return x52718_file::ProgramFileWriter(&program).write(f); },
          { "Prog_000.prog_bin", "Prog_000.prog_info", "FileInformation.xml" },
          { "NumFavoriteData=0", "NumProgramData=1", "NumPresetInformation=0", "NumTuneScaleData=0", "NumTuneOctData=0" },
          { "ProgramData" } },
        { "s.svtntuns", [&](const juce::File& f) { return x52718_file::TuneScaleFileWriter(&scale).write(f); },
          { "TunS_000.TunS_bin", "TunS_000.TunS_info", "FileInformation.xml" },
          { "NumProgramData=0", "NumPresetInformation=0", "NumTuneScaleData=1", "NumTuneOctData=0" },
          { "TuneScaleData" } },
        { "o.svtntuno", [&](const juce::File& f) { return x52718_file::TuneOctFileWriter(&octave).write(f); },
          { "TunO_000.TunO_bin", "TunO_000.TunO_info", "FileInformation.xml" },
          { "NumProgramData=0", "NumPresetInformation=0", "NumTuneScaleData=0", "NumTuneOctData=1" },
          { "TuneOctData" } },
    };

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.file);
        const auto file = temp.file(kind.file);
        // kind.write returns the writer's code as int, which is compared with
        // FileWriteError::NoError.
        ASSERT_EQ(kind.write(file), FileWriteError::NoError);
        // Joining with commas compares order and count in one check, and a mismatch prints both
        // whole lists.
        EXPECT_EQ(listEntries(file).joinIntoString(","), kind.entries.joinIntoString(","));

        juce::String text;
        const auto manifest = manifestOf(file, &text);
        ASSERT_NE(manifest, nullptr);
        // Checked on the raw text because the parsed tree hides the declaration, the CRLF line
        // breaks and the blank line before the root element.
        EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VelkTNLibrarian_Data>\r\n"));
        EXPECT_EQ(manifest->getChildByName("Product")->getAllSubText(), "sorvatone");
        const auto* contents = manifest->getChildByName("Contents");
        ASSERT_NE(contents, nullptr);
        juce::StringArray counts, children;
        // Attributes are read by index, so their order as well as their values must match
        // kind.counts.
        for (int i = 0; i < contents->getNumAttributes(); ++i)
            counts.add(contents->getAttributeName(i) + "=" + contents->getAttributeValue(i));
        for (const auto* child : contents->getChildIterator())
            children.add(child->getTagName());
        EXPECT_EQ(counts.joinIntoString(" "), kind.counts.joinIntoString(" "));
        EXPECT_EQ(children.joinIntoString(","), kind.children.joinIntoString(","));

        // Every entry the manifest names is in the archive under that name.
        juce::StringArray named;
        // Each Contents child holds elements whose text is an entry name. The names are collected
        // across all items.
        for (const auto* child : contents->getChildIterator())
            for (const auto* grandChild : child->getChildIterator())
                named.add(grandChild->getAllSubText());
        for (const auto& name : named)
            EXPECT_TRUE(kind.entries.contains(name)) << name;
        // The manifest does not name itself, so the count is one less than the entry list. For
        // example, a program file has 3 entries and its manifest names 2.
        EXPECT_EQ(named.size(), kind.entries.size() - 1);
    }

    // For a single program, the item lists Information before ProgramBinary, even though the
    // archive stores the binary entry first.
    const auto programManifest = manifestOf(temp.file("p.svtnprog"));
    const auto* item = programManifest->getChildByName("Contents")->getFirstChildElement();
    EXPECT_EQ(item->getChildElement(0)->getTagName(), "Information");
    EXPECT_EQ(item->getChildElement(0)->getAllSubText(), "Prog_000.prog_info");
    EXPECT_EQ(item->getChildElement(1)->getTagName(), "ProgramBinary");
    EXPECT_EQ(item->getChildElement(1)->getAllSubText(), "Prog_000.prog_bin");
}

// Independent tools: unzip, Python's zipfile and xmllint accept every file we write; and
// containers that Python rebuilds from our entries, in other zip layouts, read back the same.
TEST(LibraryContainer, OtherToolsReadOurFilesAndWeReadTheirs)
{
    svtn_test::ScopedTempFolder temp;
    const auto library = sampleLibrary();
    const auto preset = samplePreset("P");
    const auto program = sampleProgram(3);
    const auto scale = sampleScale(3);
    const auto octave = sampleOctave(3);
    // All five kinds are written first so that both the tool checks and the Python script can walk
    // the whole set.
    ASSERT_EQ(x52718_file::LibraryFileWriter(&library).write(temp.file("l.svtnlib")), FileWriteError::NoError);
    ASSERT_EQ(x52718_file::PresetFileWriter(&preset).write(temp.file("p.svtnpreset")), FileWriteError::NoError);
    ASSERT_EQ(x52718_file::ProgramFileWriter(&program).write(temp.file("p.svtnprog")), FileWriteError::NoError);
    ASSERT_EQ(x52718_file::TuneScaleFileWriter(&scale).write(temp.file("s.svtntuns")), FileWriteError::NoError);
    ASSERT_EQ(x52718_file::TuneOctFileWriter(&octave).write(temp.file("o.svtntuno")), FileWriteError::NoError);
    const juce::StringArray files{ "l.svtnlib", "p.svtnpreset", "p.svtnprog", "s.svtntuns", "o.svtntuno" };

    for (const auto& name : files)
    {
        const auto path = temp.file(name).getFullPathName();
        // `unzip -tq` tests every entry's CRC quietly and exits with 0 only when all pass.
        const auto unzip = run({ "unzip", "-tq", path });
        EXPECT_EQ(unzip.exitCode, 0) << name << unzip.output;
        // Extracts only the text entries (manifests, *_info and favorites) into a per-file folder
        // named after the archive plus ".x", for xmllint.
        const auto extract = run({ "unzip", "-o", "-q", path, "*.xml", "*_info", "*.fav_data", "-d",
                                   temp.file(name + ".x").getFullPathName() });
        EXPECT_TRUE(extract.exitCode == 0 || extract.exitCode == 11) << extract.output; // 11: a pattern matched nothing
    }
    // With --noout, xmllint only checks that each file parses. One call covers all extracted
    // files.
    juce::StringArray xmlFiles{ "xmllint", "--noout" };
    // The recursive search uses semicolon-separated patterns that match the extracted files and
    // none of the original containers.
    for (const auto& f : juce::RangedDirectoryIterator(temp.get(), true, "*.xml;*_info;*.fav_data"))
        xmlFiles.add(f.getFile().getFullPathName());
    // Guards against an extraction that silently produced nothing. The extracted files number 214
    // from the library, 202 from the preset and 2 from each single-item file, 422 in all.
    ASSERT_GT(xmlFiles.size(), 400);
    const auto lint = run(xmlFiles);
    EXPECT_EQ(lint.exitCode, 0) << lint.output;

    // For each container the script runs testzip and parses the manifest, then rewrites every
    // entry four ways into "variant-name" files in the same folder. The descriptor variant goes
    // through a non-seekable wrapper, which makes zipfile stream each entry with a data
    // descriptor.
    const auto python = runPython(R"(
import sys, zipfile, io, xml.dom.minidom
folder = sys.argv[1]
class Unseekable(io.RawIOBase):
    def __init__(self, f): self.f = f
    def writable(self): return True
    def seekable(self): return False
    def write(self, b): return self.f.write(b)
for name in sys.argv[2:]:
    with zipfile.ZipFile(folder + "/" + name) as z:
        if z.testzip() is not None: sys.exit("bad entry in " + name)
        xml.dom.minidom.parseString(z.read("FileInformation.xml"))
        entries = [(i.filename, z.read(i)) for i in z.infolist()]
    for variant in ["stored", "descriptor", "comment", "extra"]:
        method = zipfile.ZIP_STORED if variant == "stored" else zipfile.ZIP_DEFLATED
        raw = open(folder + "/" + variant + "-" + name, "wb")
        target = Unseekable(raw) if variant == "descriptor" else raw
        with zipfile.ZipFile(target, "w", compression=method) as out:
            for entry, data in entries:
                info = zipfile.ZipInfo(entry, date_time=(2024, 2, 3, 4, 5, 6))
                info.compress_type = method
                if variant == "extra": info.extra = b"\x75\x70\x05\x00\x01abcd"
                if variant == "descriptor":
                    with out.open(info, "w") as w: w.write(data)
                else:
                    out.writestr(info, data)
            if variant == "comment": out.comment = b"rebuilt"
        raw.close()
)",
                                  [&] { juce::StringArray a{ temp.get().getFullPathName() }; a.addArray(files); return a; }());
    // Any Python exception, or a sys.exit with a message, gives a nonzero exit code, and the
    // output holds the reason.
    ASSERT_EQ(python.exitCode, 0) << python.output;

    // Every rebuilt container must read back through the public readers. The checks here are
    // lighter than in the first test.
    for (const auto* variant : { "stored", "descriptor", "comment", "extra" })
    {
        SCOPED_TRACE(variant);
        const auto prefix = juce::String(variant) + "-";
        LibraryData libraryBack;
        ASSERT_EQ(x52718_file::LibraryFileReader(&libraryBack).read(temp.file(prefix + "l.svtnlib")), FileReadError::NoError);
        EXPECT_EQ(libraryBack.favoriteData.programNumbers, library.favoriteData.programNumbers);
        for (size_t i = 0; i < 200; ++i)
            EXPECT_TRUE(sameProgram(libraryBack.programData[i], library.programData[i])) << i;
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(libraryBack.tuneOctData[i].binary, library.tuneOctData[i].binary);

        auto presetBack = std::make_unique<PresetData>();
        ASSERT_EQ(x52718_file::PresetFileReader(presetBack.get()).read(temp.file(prefix + "p.svtnpreset")), FileReadError::NoError);
        EXPECT_TRUE(sameInformation(presetBack->information, preset.information));
        // Index 199 is the last of the 200 programs. Matching it shows the preset reader reaches
        // the end of a rebuilt archive.
        EXPECT_TRUE(sameProgram(presetBack->programData[199], preset.programData[199]));

        ProgramData programBack;
        ASSERT_EQ(x52718_file::ProgramFileReader(&programBack).read(temp.file(prefix + "p.svtnprog")), FileReadError::NoError);
        EXPECT_TRUE(sameProgram(programBack, program));
        TuneScaleData scaleBack;
        ASSERT_EQ(x52718_file::TuneScaleFileReader(&scaleBack).read(temp.file(prefix + "s.svtntuns")), FileReadError::NoError);
        EXPECT_EQ(scaleBack.binary, scale.binary);
        TuneOctData octaveBack;
        ASSERT_EQ(x52718_file::TuneOctFileReader(&octaveBack).read(temp.file(prefix + "o.svtntuno")), FileReadError::NoError);
        EXPECT_EQ(octaveBack.binary, octave.binary);
    }
}
