/*
 * Checks MemoryBasedZipBuilder's exact bytes and MemoryBasedZipUncompressor's reading. Archives
 * are built in memory from ordered name/data pairs, and their header fields are checked through
 * little-endian readers at fixed offsets. They are also written to disk and read back, and
 * exchanged with unzip and Python's zipfile in both directions. Hand-made archives from buildZip
 * and RawEntry supply truncated, corrupt, oversized and overlapping inputs. The uncompressor is
 * built on a file and reports getNumEntries right away. Entry data is looked up by exact name
 * after uncompressAllEntries, whose Result carries an error message such as "Entry is damaged:
 * name".
 */
#include "files/MemoryBasedZipBuilder.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "tests/support/ZipTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace files_test;

namespace
{
// Adds entries in the given order and returns the serialized archive. A failed write is recorded
// as a test failure, but whatever bytes were written are still returned.
juce::MemoryBlock buildArchive(const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    MemoryBasedZipBuilder builder;
    for (const auto& [name, data] : entries)
        builder.addEntry(name, data);
    juce::MemoryOutputStream out;
    EXPECT_TRUE(builder.writeToStream(out));
    return out.getMemoryBlock();
}

// Zip header fields are little-endian. The readers do no bounds checks, so callers must keep the
// offset plus 2 or 4 within the block.
juce::uint16 u16(const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianShort(b.begin() + at); }
juce::uint32 u32(const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianInt(b.begin() + at); }

// A seeded juce::Random gives the same bytes on every run, so compressed sizes and fuzz rounds are
// reproducible. Random bytes barely shrink under deflate.
juce::MemoryBlock randomBytes(size_t size, juce::int64 seed)
{
    juce::Random random(seed);
    juce::MemoryBlock block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) random.nextInt(256);
    return block;
}

// Repeats an 18-character pattern, which deflates very well. For example, i = 20 takes index 20 %
// 18 = 2, the 'r'.
juce::MemoryBlock repeatedText(size_t size)
{
    juce::MemoryBlock block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = "sorvatone program "[i % 18];
    return block;
}

// Entries of several sizes and kinds, with a non-ASCII name.
std::vector<std::pair<juce::String, juce::MemoryBlock>> sampleEntries()
{
    // The third name is built from explicit UTF-8 bytes through CharPointer_UTF8, so the archive
    // must carry a non-ASCII name.
    return { { "Prog_000.prog_bin", randomBytes(448, 1) },
             { "empty.bin", {} },
             { juce::String(juce::CharPointer_UTF8("K\xc3\xa4se \xe9\x9f\xb3.xml")), bytesOf("<a>\r\n</a>") },
             { "big.txt", repeatedText(300000) },
             { "noise.bin", randomBytes(70000, 2) } };
}

// The archive lists exactly these entries and each inflates to its bytes.
void expectEntries(MemoryBasedZipUncompressor& zip, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    // The count is checked before inflating. An ASSERT here returns only from this helper, so the
    // calling test keeps running.
    ASSERT_EQ(zip.getNumEntries(), (int) entries.size());
    ASSERT_TRUE(zip.uncompressAllEntries().wasOk());
    for (const auto& [name, data] : entries)
    {
        const auto* read = zip.getEntryData(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_TRUE(sameBytes(*read, data)) << name;
    }
}

juce::String crcHex(const juce::MemoryBlock& b)
{
    // The cast to int64 keeps CRCs with the top bit set positive. The hex has no leading zeros,
    // like Python's "%x".
    return juce::String::toHexString((juce::int64) MemoryBasedZipBuilder::updateCrc32(0, b.getData(), b.getSize()));
}
} // namespace

TEST(MemoryBasedZip, EmptyArchiveIsOnlyTheEndRecord)
{
    // With no entries the archive is just the 22-byte end record: its signature followed by zero
    // counts, sizes, offset and comment length.
    const auto bytes = buildArchive({});
    ASSERT_EQ(bytes.getSize(), 22u);
    EXPECT_EQ(u32(bytes, 0), 0x06054B50u);
    for (size_t i = 4; i < 22; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
}

TEST(MemoryBasedZip, HeadersCarryTheFixedFieldsAndTheChecksum)
{
    const auto bytes = buildArchive({ { "a.txt", bytesOf("abc") } });
    // The compressed size sits at offset 18 of the local header. It is needed to find where the
    // central directory begins.
    const auto compressedSize = u32(bytes, 18);

    EXPECT_EQ(u32(bytes, 0), 0x04034B50u);
    EXPECT_EQ(u16(bytes, 4), 10);        // version needed
    EXPECT_EQ(u16(bytes, 6), 0);         // flags
    EXPECT_EQ(u16(bytes, 8), 8);         // deflate
    EXPECT_EQ(u16(bytes, 10), 0);        // 00:00:00
    EXPECT_EQ(u16(bytes, 12), 16929);    // 2013-01-01
    EXPECT_EQ(u32(bytes, 14), 0x352441C2u); // CRC-32 of "abc"
    // Offset 22 is the uncompressed size (3), 26 the name length (5) and 28 the extra field length
    // (0).
    EXPECT_EQ(u32(bytes, 22), 3u);
    EXPECT_EQ(u16(bytes, 26), 5);
    EXPECT_EQ(u16(bytes, 28), 0);
    EXPECT_EQ(juce::String::fromUTF8(bytes.begin() + 30, 5), "a.txt");

    // The central directory follows the 30-byte local header, the 5-byte name and the compressed
    // data.
    const size_t central = 30 + 5 + compressedSize;
    EXPECT_EQ(u32(bytes, central), 0x02014B50u);
    // The central header's bytes 6 to 29 must equal the local header's bytes 4 to 27, from version
    // needed through name length. Offset 42 is the local header offset, 0 for the first entry.
    EXPECT_EQ(u16(bytes, central + 4), 20);
    EXPECT_EQ(memcmp(bytes.begin() + central + 6, bytes.begin() + 4, 24), 0);
    EXPECT_EQ(u32(bytes, central + 42), 0u);

    // The end record follows the 46-byte central header and the name. That directory size, 46 + 5
    // = 51, is what end + 12 must hold, and end + 16 holds its start.
    const size_t end = central + 46 + 5;
    ASSERT_EQ(bytes.getSize(), end + 22);
    EXPECT_EQ(u16(bytes, end + 8), 1);
    EXPECT_EQ(u16(bytes, end + 10), 1);
    EXPECT_EQ(u32(bytes, end + 12), 51u);
    EXPECT_EQ(u32(bytes, end + 16), (juce::uint32) central);

    // Building the same entries twice must give identical bytes, so nothing time-dependent or
    // random reaches the archive.
    EXPECT_EQ(buildArchive({ { "a.txt", bytesOf("abc") } }), bytes) << "same entries, same bytes";

    const auto empty = buildArchive({ { "e", {} } });
    // An empty entry has CRC 0 and size 0, yet still stores a 2-byte compressed stream.
    EXPECT_EQ(u32(empty, 14), 0u);
    EXPECT_EQ(u32(empty, 22), 0u);
    EXPECT_EQ(u32(empty, 18), 2u); // an empty raw deflate stream
}

// Files written before the writer kept one deflate state per archive must not change: every
// entry's data is exactly what a fresh raw deflate stream at level 5 gives for its bytes.
TEST(MemoryBasedZip, EntryDataEqualsAFreshDeflateStreamOfItsBytes)
{
    const auto entries = sampleEntries();
    const auto bytes = buildArchive(entries);

    // Walks the local headers in order. The walk expects each header to be followed directly by
    // its data and then by the next header.
    size_t at = 0;
    for (const auto& [name, data] : entries)
    {
        juce::MemoryOutputStream expected;
        {
            // The scope destroys the compressor, which finishes the stream before expected is
            // read.
            juce::GZIPCompressorOutputStream fresh(expected, 5, juce::GZIPCompressorOutputStream::windowBitsRaw);
            // For empty input nothing is written, and closing the stream alone yields the empty
            // stream's bytes.
            if (! data.isEmpty())
                fresh.write(data.getData(), data.getSize());
        }
        ASSERT_EQ(u32(bytes, at), 0x04034B50u) << name;
        const auto compressedSize = u32(bytes, at + 18);
        const size_t dataStart = at + 30 + u16(bytes, at + 26);
        EXPECT_EQ(compressedSize, (juce::uint32) expected.getDataSize()) << name;
        // The size comparison comes first, so memcmp never runs when the lengths differ.
        EXPECT_TRUE(compressedSize == expected.getDataSize()
                    && memcmp(bytes.begin() + dataStart, expected.getData(), compressedSize) == 0)
            << name;
        EXPECT_EQ(u32(bytes, at + 14), MemoryBasedZipBuilder::updateCrc32(0, data.getData(), data.getSize())) << name;
        at = dataStart + compressedSize;
    }
}

TEST(MemoryBasedZip, StoredNameReplacesTheNameInTheArchive)
{
    MemoryBasedZipBuilder builder;
    // The third argument is the stored name. The data is expected under "outer.bin" only, never
    // under "inner".
    builder.addEntry("inner", bytesOf("x"), "outer.bin");
    juce::MemoryOutputStream out;
    ASSERT_TRUE(builder.writeToStream(out));
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("s.zip");
    ASSERT_TRUE(writeBytes(file, out.getMemoryBlock()));

    MemoryBasedZipUncompressor zip(file);
    ASSERT_TRUE(zip.uncompressAllEntries().wasOk());
    EXPECT_NE(zip.getEntryData("outer.bin"), nullptr);
    EXPECT_EQ(zip.getEntryData("inner"), nullptr);
}

TEST(MemoryBasedZip, EntriesReadBackByExactName)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("round.zip");
    const auto entries = sampleEntries();
    ASSERT_TRUE(writeBytes(file, buildArchive(entries)));

    MemoryBasedZipUncompressor zip(file);
    expectEntries(zip, entries);
    // Lookups are case-sensitive, so a name differing only in case finds nothing.
    EXPECT_EQ(zip.getEntryData("prog_000.prog_bin"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(zip.getEntryData("missing"), nullptr);
}

TEST(MemoryBasedZip, ArchivesWePassUnzipAndPython)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("ours.zip");
    const auto entries = sampleEntries();
    ASSERT_TRUE(writeBytes(file, buildArchive(entries)));

    const auto unzip = run({ "unzip", "-t", file.getFullPathName() });
    EXPECT_EQ(unzip.exitCode, 0) << unzip.output;

    // The script prints each entry's raw name bytes and zlib CRC as "name<TAB>hex", in archive
    // order. The output must match our entry order, our name bytes and updateCrc32's values.
    const auto python = runPython(R"(
import sys, zipfile, zlib
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        print("bad entry", bad); sys.exit(1)
    for info in z.infolist():
        # without the UTF-8 flag Python decodes names as code page 437; recover the bytes
        raw = info.filename.encode("utf-8" if info.flag_bits & 0x800 else "cp437")
        sys.stdout.buffer.write(raw + b"\t" + ("%x" % zlib.crc32(z.read(info))).encode() + b"\n")
)",
                                  { file.getFullPathName() });
    ASSERT_EQ(python.exitCode, 0) << python.output;

    juce::StringArray expected;
    for (const auto& [name, data] : entries)
        expected.add(name + "\t" + crcHex(data));
    EXPECT_EQ(python.output.trimEnd(), expected.joinIntoString("\n"));
}

TEST(MemoryBasedZip, ArchivesFromPythonReadBack)
{
    // Each variant writes the same entries: plain deflated, stored, streamed (data descriptors,
    // UTF-8 flag on the non-ASCII name), with an archive comment, with extra fields.
    const juce::String script = R"(
import sys, zipfile, io
folder = sys.argv[1]
names = sys.argv[2:]
class Unseekable(io.RawIOBase):
    def __init__(self, f): self.f = f
    def writable(self): return True
    def seekable(self): return False
    def write(self, b): return self.f.write(b)
for variant in ["deflated", "stored", "descriptor", "comment", "extra"]:
    method = zipfile.ZIP_STORED if variant == "stored" else zipfile.ZIP_DEFLATED
    raw = open(folder + "/" + variant + ".zip", "wb")
    target = Unseekable(raw) if variant == "descriptor" else raw
    with zipfile.ZipFile(target, "w", compression=method) as z:
        for i, name in enumerate(names):
            data = open(folder + "/" + str(i), "rb").read()
            info = zipfile.ZipInfo(name, date_time=(2020, 5, 6, 7, 8, 10))
            info.compress_type = method
            if variant == "extra":
                info.extra = b"\xfe\xca\x06\x00extra!"
            if variant == "descriptor":
                with z.open(info, "w") as w:
                    w.write(data)
            else:
                z.writestr(info, data)
        if variant == "comment":
            z.comment = b"written by another tool"
    raw.close()
with open(folder + "/descriptor.zip", "rb") as f:
    if not (f.read(8)[6] & 8): sys.exit("no data descriptor flag")
)";
    svtn_test::ScopedTempFolder temp;
    const auto entries = sampleEntries();
    // Python receives the folder and then the names in entry order. Entry i's data goes to a file
    // named i, so the script can pair name i with file i.
    juce::StringArray args{ temp.get().getFullPathName() };
    for (size_t i = 0; i < entries.size(); ++i)
    {
        ASSERT_TRUE(writeBytes(temp.file(juce::String((int) i)), entries[i].second));
        args.add(entries[i].first);
    }
    const auto python = runPython(script, args);
    ASSERT_EQ(python.exitCode, 0) << python.output;

    // Each variant must list exactly the sample entries and inflate each one to its original
    // bytes.
    for (const auto* variant : { "deflated", "stored", "descriptor", "comment", "extra" })
    {
        SCOPED_TRACE(variant);
        MemoryBasedZipUncompressor zip(temp.file(juce::String(variant) + ".zip"));
        expectEntries(zip, entries);
    }
}

TEST(MemoryBasedZip, EndRecordMustLieNearTheEnd)
{
    svtn_test::ScopedTempFolder temp;
    const std::vector<RawEntry> entries{ { "a", bytesOf("abc") } };

    const auto near = temp.file("near.zip");
    // The two archives differ only in the length of the string passed to buildZip after the
    // entries. The reader finds the end record with 1000 characters but not with 1100.
    ASSERT_TRUE(writeBytes(near, buildZip(entries, std::string(1000, 'c'))));
    EXPECT_EQ(MemoryBasedZipUncompressor(near).getNumEntries(), 1);

    const auto far = temp.file("far.zip");
    ASSERT_TRUE(writeBytes(far, buildZip(entries, std::string(1100, 'c'))));
    EXPECT_EQ(MemoryBasedZipUncompressor(far).getNumEntries(), 0);
}

TEST(MemoryBasedZip, FolderEntriesAndDuplicateNames)
{
    svtn_test::ScopedTempFolder temp;
    const auto dup = temp.file("dup.zip");
    // With two entries named "x", the lookup returns the first one's data.
    ASSERT_TRUE(writeBytes(dup, buildZip({ { "x", bytesOf("first") }, { "x", bytesOf("second"), false } })));
    MemoryBasedZipUncompressor dupZip(dup);
    ASSERT_TRUE(dupZip.uncompressAllEntries().wasOk());
    ASSERT_NE(dupZip.getEntryData("x"), nullptr);
    EXPECT_EQ(*dupZip.getEntryData("x"), bytesOf("first"));

    const auto folder = temp.file("folder.zip");
    // Uncompressing stops at the folder entry with an error naming it. "a", which comes before it,
    // is still available, but "b", which comes after it, is not.
    ASSERT_TRUE(writeBytes(folder, buildZip({ { "a", bytesOf("1") }, { "dir/", {} , false }, { "b", bytesOf("2") } })));
    MemoryBasedZipUncompressor folderZip(folder);
    const auto result = folderZip.uncompressAllEntries();
    EXPECT_EQ(result.getErrorMessage(), "Folder entry is not supported: dir/");
    EXPECT_NE(folderZip.getEntryData("a"), nullptr);
    EXPECT_EQ(folderZip.getEntryData("b"), nullptr);
}

TEST(MemoryBasedZip, MissingAndForeignFilesHaveNoEntries)
{
    svtn_test::ScopedTempFolder temp;
    // A missing file, a folder, and a text file without an end record all report zero entries
    // rather than failing.
    EXPECT_EQ(MemoryBasedZipUncompressor(temp.file("none.zip")).getNumEntries(), 0);
    EXPECT_EQ(MemoryBasedZipUncompressor(temp.get()).getNumEntries(), 0);
    const auto text = temp.file("text.zip");
    text.replaceWithText("just some text that is long enough to hold an end record, but has none");
    EXPECT_EQ(MemoryBasedZipUncompressor(text).getNumEntries(), 0);
}

// Truncated archives and corrupted directories: whatever the bytes, the reader ends without
// touching memory it does not own and without allocating from the declared sizes.
TEST(MemoryBasedZip, TruncatedAndCorruptArchivesNeverCrash)
{
    svtn_test::ScopedTempFolder temp;
    const auto good = buildArchive({ { "a.prog_bin", randomBytes(448, 3) },
                                     { "FileInformation.xml", repeatedText(600) },
                                     { "e", {} } });
    const auto file = temp.file("bad.zip");

    // Tries every fifth prefix length from 0 up. Each cut removes part of the 22-byte end record
    // at the tail, so no entries are found, and uncompressing nothing must still succeed.
    for (size_t length = 0; length < good.getSize(); length += 5)
    {
        ASSERT_TRUE(writeBytes(file, juce::MemoryBlock(good.getData(), length)));
        MemoryBasedZipUncompressor zip(file);
        EXPECT_EQ(zip.getNumEntries(), 0) << length; // the end record is gone
        EXPECT_TRUE(zip.uncompressAllEntries().wasOk());
    }

    // The central directory starts after the last entry's data; flip bytes only there.
    const auto directoryStart = (size_t) u32(good, good.getSize() - 6);
    juce::Random random(7);
    for (int round = 0; round < 600; ++round)
    {
        auto bad = good;
        for (int flips = 0; flips < 4; ++flips)
        {
            // Positions lie between the directory start and the start of the 22-byte end record,
            // so the end record stays intact and the reader has to parse the damaged records.
            const auto at = directoryStart + (size_t) random.nextInt((int) (good.getSize() - directoryStart - 22));
            bad[at] = (char) random.nextInt(256);
        }
        ASSERT_TRUE(writeBytes(file, bad));
        MemoryBasedZipUncompressor zip(file);
        zip.uncompressAllEntries(); // any result, but no crash and bounded memory
    }

    // A name length reaching past the directory, and a local header offset past the file.
    auto longName = good;
    // Central offset 28 is the name length. 0xFFFF makes the name run past the end of the
    // directory, so no entry is reported.
    longName[directoryStart + 28] = (char) 0xFF;
    longName[directoryStart + 29] = (char) 0xFF;
    ASSERT_TRUE(writeBytes(file, longName));
    EXPECT_EQ(MemoryBasedZipUncompressor(file).getNumEntries(), 0);

    RawEntry lost{ "lost", bytesOf("data") };
    // The local header offset points far beyond the file, so the entry is reported damaged and no
    // data is stored under its name.
    lost.localHeaderOffset = 0x7FFFFFF0;
    ASSERT_TRUE(writeBytes(file, buildZip({ lost })));
    MemoryBasedZipUncompressor lostZip(file);
    EXPECT_EQ(lostZip.uncompressAllEntries().getErrorMessage(), "Entry is damaged: lost");
    EXPECT_EQ(lostZip.getEntryData("lost"), nullptr);
}

TEST(MemoryBasedZip, OversizedEntriesAndDeflateBombsAreRefused)
{
    svtn_test::ScopedTempFolder temp;
    const auto file = temp.file("bomb.zip");

    // An entry that declares 4 GiB.
    RawEntry huge{ "huge", bytesOf("tiny") };
    // The entry declares 0xFFFFFFFF bytes uncompressed but holds only four, and the reader must
    // refuse it. The stored case below instead declares a compressed size far beyond the file.
    huge.declaredUncompressedSize = 0xFFFFFFFF;
    ASSERT_TRUE(writeBytes(file, buildZip({ huge })));
    EXPECT_TRUE(MemoryBasedZipUncompressor(file).uncompressAllEntries().failed());

    RawEntry storedHuge{ "storedHuge", bytesOf("tiny"), false };
    storedHuge.declaredCompressedSize = 0xFFFFFFF0;
    ASSERT_TRUE(writeBytes(file, buildZip({ storedHuge })));
    EXPECT_TRUE(MemoryBasedZipUncompressor(file).uncompressAllEntries().failed());

    // 40 MiB of zeros deflate to a few tens of KB.
    const juce::MemoryBlock zeros((size_t) 40 * 1024 * 1024, true);

    // Declared honestly: beyond the entry cap.
    ASSERT_TRUE(writeBytes(file, buildZip({ { "bomb", zeros } })));
    EXPECT_TRUE(MemoryBasedZipUncompressor(file).uncompressAllEntries().failed());

    // Declared small: inflating stops at the declared size, where the checksum does not match.
    RawEntry liar{ "liar", zeros };
    liar.declaredUncompressedSize = 1000;
    ASSERT_TRUE(writeBytes(file, buildZip({ liar })));
    MemoryBasedZipUncompressor liarZip(file);
    EXPECT_EQ(liarZip.uncompressAllEntries().getErrorMessage(), "Entry is damaged: liar");
    EXPECT_EQ(liarZip.getEntryData("liar"), nullptr);

    // Many directory records sharing one set of data, each within the entry cap: the archive
    // cap ends it.
    const auto overlapping = recordsSharingOneStream(deflateRaw(zeros), "part", std::vector<juce::int64>(8, 15 * 1024 * 1024));
    ASSERT_TRUE(writeBytes(file, buildZip(overlapping)));
    MemoryBasedZipUncompressor overlapZip(file);
    EXPECT_EQ(overlapZip.getNumEntries(), 8);
    EXPECT_TRUE(overlapZip.uncompressAllEntries().failed());

    // Records naming one local entry alike each get its bytes; records that differ in what they
    // declare of it store more than the file holds, and are refused before any is inflated.
    const auto shared = randomBytes(4096, 5);
    // Builds records over one shared deflated stream from a list of declared sizes. The first
    // record is looked up by the given name and the others as E1 and E2.
    const auto records = [stream = deflateRaw(shared)](std::vector<juce::int64> declared) {
        return recordsSharingOneStream(stream, "r", declared);
    };
    const auto whole = (juce::int64) shared.getSize();
    ASSERT_TRUE(writeBytes(file, buildZip(records({ whole, whole, whole }))));
    MemoryBasedZipUncompressor alikeZip(file);
    ASSERT_TRUE(alikeZip.uncompressAllEntries().wasOk());
    for (const char* name : { "r", "E1", "E2" })
    {
        ASSERT_NE(alikeZip.getEntryData(name), nullptr) << name;
        EXPECT_TRUE(sameBytes(*alikeZip.getEntryData(name), shared)) << name;
    }
    // The middle record declares one byte less than the others. That alone makes the whole archive
    // fail with "Entries overlap" before "r" is stored.
    ASSERT_TRUE(writeBytes(file, buildZip(records({ whole, whole - 1, whole }))));
    MemoryBasedZipUncompressor differingZip(file);
    EXPECT_EQ(differingZip.uncompressAllEntries().getErrorMessage(), "Entries overlap");
    EXPECT_EQ(differingZip.getEntryData("r"), nullptr);
}
