#include "data/XmlSupport.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "files/PresetFileReader.h"
#include "files/ProgramFileReader.h"
#include "files/ScalaDataImporter.h"
#include "files/TonewrightLibraryDataImporter.h"
#include "files/TuneScaleFileReader.h"
#include "files/ZipLibraryFileReader.h"
#include "platform/RegularFile.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ZipTestSupport.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

using namespace files_test;
using namespace x52718_data;

// Library files written to do harm: each is read in a child process, where a hang, a crash or
// runaway memory would show, and must end with the reader's code.
namespace
{
juce::String programItems(int count, const juce::String& information = "P.info")
{
    juce::String items;
    for (int i = 0; i < count; ++i)
        items << "<ProgramData><Information>" << information << "</Information><ProgramBinary>P.bin</ProgramBinary></ProgramData>";
    return items;
}

juce::String manifest(const juce::String& contents, const juce::String& beforeProduct = {})
{
    return "<VelkTNLibrarian_Data>" + beforeProduct + "<Product>sorvatone</Product><Contents>" + contents
         + "</Contents></VelkTNLibrarian_Data>";
}

juce::MemoryBlock rawBytes(const std::string& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

std::vector<RawEntry> programFile(const juce::String& manifestText, const juce::MemoryBlock& information)
{
    const auto program = sampleProgram(3);
    return { { "P.bin", juce::MemoryBlock(program.binary.data(), program.binary.size()) },
             { "P.info", information },
             { "FileInformation.xml", bytesOf(manifestText) } };
}

// The information document of a program whose comment is the given bytes.
juce::MemoryBlock informationWithComment(const std::string& comment)
{
    return rawBytes("<sorvatone_ProgramInformation><Programmer>p</Programmer><Comment>" + comment
                    + "</Comment></sorvatone_ProgramInformation>");
}

struct Read
{
    int code = -1;
    bool unchanged = false;
};

Read readProgram(const juce::File& file)
{
    auto program = sampleProgram(5);
    const auto before = program;
    Read read;
    read.code = x52718_file::ProgramFileReader(&program).read(file);
    read.unchanged = sameProgram(program, before);
    return read;
}
} // namespace

TEST(HostileLibraryFiles, EachEndsPromptlyWithTheReadersCode)
{
    const auto information = informationWithComment("c");
    struct Case
    {
        const char* what;
        std::vector<RawEntry> entries;
        int code;
    };
    const std::vector<Case> cases{
        { "manifest with an instruction before text", programFile(manifest(programItems(1), "<?p?>x"), information), FileReadError::NoError },
        { "information with an instruction before text",
          programFile(manifest(programItems(1)), rawBytes("<sorvatone_ProgramInformation><Comment><?p?>x</Comment></sorvatone_ProgramInformation>")),
          FileReadError::NoError },
        { "manifest with a stray quote and deep nesting",
          programFile("<VelkTNLibrarian_Data><a\"" + juce::String::repeatedString("<b>", 300000), information), FileReadError::FailedToParseXmlDocument },
        { "information with deep nesting",
          programFile(manifest(programItems(1)), bytesOf(juce::String::repeatedString("<b>", 300000))), FileReadError::FailedToReadProgramInformation },
        { "information ending inside a character", programFile(manifest(programItems(1)), rawBytes("<sorvatone_ProgramInformation/>\xe2\x82")), FileReadError::FailedToReadProgramInformation },
        { "comment with a cut character", programFile(manifest(programItems(1)), informationWithComment("\xe2\x82")), FileReadError::FailedToReadProgramInformation },
        { "comment with a lead byte before a letter", programFile(manifest(programItems(1)), informationWithComment("\xc3x")), FileReadError::FailedToReadProgramInformation },
        { "comment with an overlong character", programFile(manifest(programItems(1)), informationWithComment("\xc0\xbc")), FileReadError::FailedToReadProgramInformation },
        { "manifest with a surrogate",
          [&] {
              auto e = programFile({}, information);
              e.back().data = rawBytes("<VelkTNLibrarian_Data>\xed\xa0\x80<Product>sorvatone</Product><Contents>"
                                       + programItems(1).toStdString() + "</Contents></VelkTNLibrarian_Data>");
              return e;
          }(),
          FileReadError::FailedToParseXmlDocument },
        { "entry name that is not UTF-8",
          [&] { auto e = programFile(manifest(programItems(1)), information); e.push_back({ "odd\xc3", bytesOf("x") }); return e; }(), FileReadError::FailedToUncompressZipFile },
    };

    svtn_test::ScopedTempFolder temp;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto file = temp.file(juce::String(&c - cases.data()) + ".svtnprog");
        ASSERT_TRUE(writeBytes(file, buildZip(c.entries)));
        const auto outcome = svtn_test::runIsolated(
            [&] {
                const auto read = readProgram(file);
                return read.unchanged == (read.code != FileReadError::NoError) ? read.code : 255;
            });
        EXPECT_TRUE(outcome.finished && outcome.result == c.code) << outcome.describe();
    }
}

// A read's work follows its bytes: an information entry named by every item is parsed once, an
// entry is held to what its kind can hold, and so is the XML one file may make the reader parse.
TEST(HostileLibraryFiles, WorkIsBoundedByTheFileNotByItsItems)
{
    const std::string comment(15 * 1024, 'c');
    const auto information = informationWithComment(comment);

    svtn_test::ScopedTempFolder temp;
    const auto shared = temp.file("shared.svtnprog");
    ASSERT_TRUE(writeBytes(shared, buildZip(programFile(manifest(programItems(1000)), information))));
    const auto outcome = svtn_test::runIsolated(
        [&] {
            x52718_file::ZipLibraryFileReader reader(shared);
            if (reader.read() != FileReadError::NoError || reader.programFiles.size() != 1000)
                return 1;
            // Every item holds the one comment read, not a copy of its own.
            const auto& first = reader.programFiles.front().programData.information.comment;
            if (first.getNumBytesAsUTF8() != comment.size())
                return 2;
            for (const auto& item : reader.programFiles)
                if (item.programData.information.comment.getCharPointer() != first.getCharPointer())
                    return 3;
            return 0;
        });
    EXPECT_TRUE(outcome.finished && outcome.result == 0) << outcome.describe();

    // An information entry of 5 MiB is far beyond what a program's can hold.
    const auto big = temp.file("big.svtnprog");
    ASSERT_TRUE(writeBytes(big, buildZip(programFile(manifest(programItems(1)), informationWithComment(std::string(5 << 20, 'c'))))));
    EXPECT_EQ(readProgram(big).code, FileReadError::FailedToReadProgramInformation);

    // Distinct entries each within the bound pass the bound of one read's XML in all.
    juce::String items;
    for (int i = 0; i < 100; ++i)
        items += programItems(1, "I" + juce::String(i));
    auto entries = programFile(manifest(items), {});
    for (int i = 0; i < 100; ++i)
        entries.push_back({ "I" + std::to_string(i), information });
    const auto distinct = temp.file("distinct.svtnprog");
    ASSERT_TRUE(writeBytes(distinct, buildZip(entries)));
    x52718_file::ZipLibraryFileReader reader(distinct);
    EXPECT_EQ(reader.read(), FileReadError::FailedToReadProgramInformation);
}

// Work that once grew faster than the file: names that differ from one information entry to the
// next (each new name costs more the more the read has named before), and directory records that
// point into one stream (each inflated it again). The names of a read count together, so the first
// shape is refused as an entry that does not parse. Records that name one local entry alike share
// what it inflates to and read as before; records that overlap otherwise store more bytes than
// the file holds and are refused as an archive that cannot be uncompressed. A refusal changes
// nothing.
TEST(HostileLibraryFiles, NamesAndStoredBytesAreCountedForTheWholeFile)
{
    const auto favorites = bytesOf("<sorvatone_Favorite><Bank><Data>1</Data></Bank></sorvatone_Favorite>");
    const auto program = sampleProgram(3);
    const juce::MemoryBlock binary(program.binary.data(), program.binary.size());
    // A library of three programs whose information entries hold 600 names each, from the
    // given first names.
    const auto threePrograms = [&](std::initializer_list<int> firsts) {
        std::vector<RawEntry> entries{ { "FileInformation.xml",
                                         bytesOf(manifest("<FavoriteData><File>F.fav</File></FavoriteData>" + programItems(1, "I0")
                                                          + programItems(1, "I1") + programItems(1, "I2"))) },
                                       { "F.fav", favorites },
                                       { "P.bin", binary } };
        int i = 0;
        for (const auto first : firsts)
            entries.push_back({ "I" + std::to_string(i++), informationOfDistinctNames(first, 600) });
        return entries;
    };

    // Three directory records that point at one stream of empty stored blocks, written first (at
    // offset 0), before a sound library; they declare the given sizes.
    const auto sharing = [&, stream = emptyBlocksThen(20 * 1024, "xyz")](std::vector<juce::int64> sizes) {
        auto entries = recordsSharingOneStream(stream, "S", sizes);
        for (auto& e : threePrograms({ 0, 0, 0 }))
            entries.push_back(e);
        return entries;
    };

    struct Case
    {
        const char* what;
        std::vector<RawEntry> entries;
        int code;
    };
    const std::vector<Case> cases{
        { "information entries of 600 names each, none shared", threePrograms({ 0, 600, 1200 }), FileReadError::FailedToReadProgramInformation },
        { "information entries of the same 600 names", threePrograms({ 0, 0, 0 }), FileReadError::NoError },
        { "directory records naming one stream alike", sharing({ 3, 3, 3 }), FileReadError::NoError },
        { "directory records overlapping in one stream", sharing({ 1, 2, 3 }), FileReadError::FailedToUncompressZipFile },
    };

    svtn_test::ScopedTempFolder temp;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto file = temp.file("names.svtnlib");
        ASSERT_TRUE(writeBytes(file, buildZip(c.entries)));
        auto library = std::make_unique<LibraryData>(sampleLibrary());
        EXPECT_EQ(x52718_file::LibraryFileReader(library.get()).read(file), c.code);
        if (c.code != FileReadError::NoError)
        {
            EXPECT_TRUE(sameProgram(library->getProgramData(1), sampleLibrary().getProgramData(1)));
        }
    }
}

// A FIFO or a link to a device in a file's place: every reader refuses it at once, as it does a
// file that cannot be opened, and changes nothing. (Read without care, the FIFO blocks for ever
// and the device gives bytes without end; each read runs in a child process under a bound.)
TEST(HostileLibraryFiles, SpecialFilesAreRefusedAtOnce)
{
    svtn_test::ScopedTempFolder temp;
    const auto zero = temp.file("zero");
    ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(zero, true));
    const auto fifo = temp.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto missing = temp.file("missing");

    // Each gives the reader's code, or 255 when the record changed.
    using Reader = std::function<int(const juce::File&)>;
    const auto changed = 255;
    const std::pair<const char*, Reader> readers[] = {
        { "library",
          [](const juce::File& f) {
              auto library = std::make_unique<LibraryData>(sampleLibrary());
              const int code = x52718_file::LibraryFileReader(library.get()).read(f);
              return sameProgram(library->getProgramData(7), sampleLibrary().getProgramData(7)) ? code : changed;
          } },
        { "program", [](const juce::File& f) { const auto read = readProgram(f); return read.unchanged ? read.code : changed; } },
        { "preset library",
          [](const juce::File& f) {
              auto preset = std::make_unique<PresetData>(samplePreset("Kept"));
              const int code = x52718_file::PresetFileReader(preset.get()).read(f);
              return sameInformation(preset->information, samplePreset("Kept").information) ? code : changed;
          } },
        { "tuning scale",
          [](const juce::File& f) {
              auto scale = sampleScale(2);
              const int code = x52718_file::TuneScaleFileReader(&scale).read(f);
              return sameTuning(scale, sampleScale(2)) ? code : changed;
          } },
        { "Scala scale", [](const juce::File& f) { return x52718_file::ScalaDataImporter().read(f); } },
        { "Scala keyboard map", [](const juce::File& f) { return x52718_file::ScalaDataImporter::importKeyboardMapping(f); } },
        { "older editor's file",
          [](const juce::File& f) {
              auto library = std::make_unique<LibraryData>(sampleLibrary());
              const int code = x52718_file::TonewrightLibraryDataImporter(library.get()).read(f);
              return sameProgram(library->getProgramData(7), sampleLibrary().getProgramData(7)) ? code : changed;
          } },
    };
    for (const auto& [what, read] : readers)
    {
        const int cannotOpen = read(missing);
        ASSERT_NE(cannotOpen, FileReadError::NoError) << what;
        for (const auto& special : { zero, fifo })
        {
            SCOPED_TRACE(juce::String(what) + " from " + special.getFileName());
            const auto& reader = read;
            const auto outcome = svtn_test::runIsolated([&reader, &special] { return reader(special); });
            EXPECT_TRUE(outcome.finished && outcome.result == cannotOpen) << outcome.describe();
        }
    }
}

// The cap counts the bytes read, not the size a file claims (a file below /proc claims none).
TEST(HostileLibraryFiles, TheSizeCapCountsTheBytesRead)
{
    using platform::FileRead;
    juce::MemoryBlock bytes;
    const juce::File claimsNothing("/proc/self/maps");
    ASSERT_EQ(claimsNothing.getSize(), 0);
    EXPECT_EQ(platform::readRegularFile(claimsNothing, 16, bytes), FileRead::tooLarge);
    EXPECT_EQ(bytes.getSize(), 0u);
    EXPECT_EQ(platform::readRegularFile(claimsNothing, 1 << 20, bytes), FileRead::read);
    EXPECT_GT(bytes.getSize(), 16u);

    svtn_test::ScopedTempFolder temp;
    ASSERT_TRUE(temp.file("eight").replaceWithText("12345678"));
    EXPECT_EQ(platform::readRegularFile(temp.file("eight"), 8, bytes), FileRead::read);
    EXPECT_EQ(bytes.toString(), "12345678");
    EXPECT_EQ(platform::readRegularFile(temp.file("eight"), 7, bytes), FileRead::tooLarge);
    EXPECT_EQ(platform::readRegularFile(temp.get(), 1 << 20, bytes), FileRead::notReadable) << "a folder";
}
