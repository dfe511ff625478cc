/*
 * Builds all-data files byte by byte, writes each to a temporary file and reads it with
 * TonewrightLibraryDataImporter, then checks what reached LibraryData. The put helpers lay out the
 * format: a file header, then chunks whose 32-byte headers give a tag, a data size and a count. A
 * program set holds 200 program chunks of 448 program bytes plus texts, and a global chunk holds
 * 96 bytes with the favourites at 64–71. The tests cover a normal import, broken files and their
 * codes with the library left unchanged, chunk positions taken from declared sizes, a fixed count
 * of three chunks, and a file cut inside its last texts.
 */
#include "tests/support/TestSupport.h"

#include "data/LibraryData.h"
#include "data/RecordDigest.h"
#include "files/FileResultCodes.h"
#include "files/TonewrightLibraryDataImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// Writes the low byte first (little-endian); bits above 16 are dropped.
void put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<juce::uint8>(value & 0xFF));
    out.push_back(static_cast<juce::uint8>((value >> 8) & 0xFF));
}

// Writes four bytes, lowest first, in the same little-endian order as put16.
void put32(Bytes& out, unsigned value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<juce::uint8>((value >> shift) & 0xFF));
}

// A chunk header: 8 tag bytes, header size 32, data size, three 16-bit fields, count, a
// 32-bit field and 4 bytes that are not read.
void putHeader(Bytes& out, const char* tag, unsigned dataSize, unsigned count)
{
    // Only the first 8 characters of tag are written, so every tag passed must have at least 8.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<juce::uint8>(tag[i]));
    put16(out, 32);
    put32(out, dataSize);
    // The fields the tests give no meaning carry fixed non-zero fillers.
    put16(out, 0x1111);
    put16(out, 0x2222);
    put16(out, 0x3333);
    put32(out, count);
    put32(out, 0x44444444);
    put32(out, 0x55555555);
}

// Always writes exactly field bytes: longer text is cut, shorter is zero-padded. "Author 5" in 24
// gives 8 characters and 16 zeros.
void putText(Bytes& out, const std::string& text, size_t field)
{
    for (size_t i = 0; i < field; ++i)
        out.push_back(i < text.size() ? static_cast<juce::uint8>(text[i]) : 0);
}

// The 448 program bytes of program k: "PROG", a name naming k, and bytes that differ per program.
Bytes programBinary(int k)
{
    Bytes binary;
    // For k = 5 the name is "Tw1005 Patch    ", 16 characters, so "PROG" plus the name fills the
    // 20-byte text field with no padding.
    const std::string name = "Tw" + std::to_string(1000 + k) + " Patch    ";
    putText(binary, "PROG" + name, 20);
    // The other 428 bytes depend on both i and k, so no two programs share their bytes.
    for (int i = 20; i < 448; ++i)
        binary.push_back(static_cast<juce::uint8>((i * 7 + k * 13) & 0xFF));
    return binary;
}

std::string programmerOf(int k) { return "Author " + std::to_string(k); }
std::string commentOf(int k) { return "Comment for program " + std::to_string(k); }

// One program chunk with its 592 data bytes: program, 32 skipped, programmer, comment, 24 more.
void putProgram(Bytes& out, int k, unsigned dataSize = 592, const std::string& programmer = {},
                const std::string& comment = {})
{
    putHeader(out, "2718PrgD", dataSize, 1);
    const auto binary = programBinary(k);
    out.insert(out.end(), binary.begin(), binary.end());
    // A declared size below 592 writes only the 448 program bytes, so the next chunk follows
    // straight after them.
    if (dataSize < 592)
        return;
    // 448 + 32 + 24 + 64 + 24 = 592, the full program data size.
    out.insert(out.end(), 32, 0xAA);
    putText(out, programmer.empty() ? programmerOf(k) : programmer, 24);
    putText(out, comment.empty() ? commentOf(k) : comment, 64);
    out.insert(out.end(), 24, 0xBB);
}

void putProgramSet(Bytes& out, unsigned count = 200, int programOffset = 0)
{
    // The data size and the 200 written chunks never change; count changes only what the header
    // declares, and programOffset picks which programBinary each slot gets.
    putHeader(out, "2718PrgS", 200 * (32 + 592), count);
    for (int k = 0; k < 200; ++k)
        putProgram(out, k + programOffset);
}

// These eight values land at global bytes 64–71, where the importer takes the favourites from.
const juce::uint8 favourites[8] = { 3, 14, 15, 92, 65, 35, 250, 199 };

void putGlobal(Bytes& out)
{
    putHeader(out, "2718GlbD", 96, 1);
    // Every other byte is 0xC0 plus the low five bits of i: byte 0 is 0xC0, byte 33 is 0xC1.
    for (int i = 0; i < 96; ++i)
        out.push_back(i >= 64 && i < 72 ? favourites[i - 64] : static_cast<juce::uint8>(0xC0 + (i & 0x1F)));
}

void putFileHeader(Bytes& out) { putHeader(out, "2718AllD", 0, 3); }

// File header, program set, global data and an empty tail: the three chunks the file header's
// count declares.
Bytes wholeFile()
{
    Bytes out;
    putFileHeader(out);
    putProgramSet(out);
    putGlobal(out);
    putHeader(out, "2718Tail", 0, 0);
    return out;
}

int importBytes(const Bytes& bytes, x52718_data::LibraryData& library)
{
    svtn_test::ScopedTempFolder folder;
    const auto file = folder.file("all.svtne_all");
    // replaceWithData deletes the file when given no bytes.
    if (bytes.empty())
        file.create();
    else
        file.replaceWithData(bytes.data(), bytes.size());
    x52718_file::TonewrightLibraryDataImporter importer(&library);
    // Reads by file, not by stream as the fuzz test does, so opening the file is part of what
    // these tests cover.
    return importer.read(file);
}

// Compares only the 200 programs (bytes, digest, programmer, comment) and the favourites; other
// parts of the library are not looked at.
bool sameProgramsAndFavourites(const x52718_data::LibraryData& a, const x52718_data::LibraryData& b)
{
    for (int k = 0; k < 200; ++k)
    {
        const auto& pa = a.programData[static_cast<size_t>(k)];
        const auto& pb = b.programData[static_cast<size_t>(k)];
        if (pa.binary != pb.binary || pa.md5 != pb.md5 || pa.information.programmer != pb.information.programmer
            || pa.information.comment != pb.information.comment)
            return false;
    }
    return a.favoriteData.programNumbers == b.favoriteData.programNumbers;
}

void expectProgram(const x52718_data::LibraryData& library, int index, int source)
{
    const auto& program = library.programData[static_cast<size_t>(index)];
    const auto expected = programBinary(source);
    // Only the first 448 bytes of the stored binary are compared, the length of what the file
    // gave.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), program.binary.begin())) << "program " << index;
    // The file carries no digest, so a match shows the importer computed it from the 448 program
    // bytes.
    EXPECT_EQ(program.md5, data::RecordDigest::of(expected.data(), expected.size())) << "digest recomputed";
}
} // namespace

TEST(TonewrightImport, ProgramsTextsAndFavouritesLandInTheLibrary)
{
    // Program 5's programmer fills its 24 bytes; program 6's starts with a zero byte; program 7
    // has Latin-1 text.
    Bytes custom;
    putFileHeader(custom);
    putHeader(custom, "2718PrgS", 200 * (32 + 592), 200);
    for (int k = 0; k < 200; ++k)
    {
        if (k == 5)
            putProgram(custom, k, 592, "ABCDEFGHIJKLMNOPQRSTUVWX");
        else if (k == 6)
            putProgram(custom, k, 592, std::string("\0abc", 4));
        else if (k == 7)
            putProgram(custom, k, 592, "Ren\xe9", "Caf\xe9 cr\xe8me");
        else
            putProgram(custom, k);
    }
    putGlobal(custom);
    putHeader(custom, "2718Tail", 0, 0);

    auto library = std::make_unique<x52718_data::LibraryData>();
    // A tune-scale slot is given a comment beforehand, so the checks at the end show the import
    // leaves non-program data alone.
    library->tuneScaleData[2].information.comment = "kept";
    const auto scaleBefore = library->tuneScaleData[2].binary;
    // A result of 0 means the read succeeded.
    ASSERT_EQ(importBytes(custom, *library), 0);

    for (int k = 0; k < 200; ++k)
        expectProgram(*library, k, k);
    EXPECT_EQ(library->programData[0].information.programmer, juce::String(programmerOf(0)));
    EXPECT_EQ(library->programData[199].information.comment, juce::String(commentOf(199)));
    EXPECT_EQ(library->programData[5].information.programmer, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_TRUE(library->programData[6].information.programmer.isEmpty());
    EXPECT_EQ(library->programData[7].information.programmer, juce::String(juce::CharPointer_UTF8("Ren\xc3\xa9")));
    EXPECT_EQ(library->programData[7].information.comment,
              juce::String(juce::CharPointer_UTF8("Caf\xc3\xa9 cr\xc3\xa8me")));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(library->favoriteData.programNumbers[static_cast<size_t>(i)], favourites[i]);
    EXPECT_EQ(library->tuneScaleData[2].binary, scaleBefore);
    EXPECT_EQ(library->tuneScaleData[2].information.comment, "kept");
}

TEST(TonewrightImport, BrokenFilesGiveTheirCodesAndLeaveTheLibraryAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<Bytes()> build;
        int code;
    };
    // Takes bytes by value, so the whole file built for a case is copied and then cut.
    const auto cut = [](Bytes bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // The first program chunk starts at 64.
    constexpr size_t programStart = 32 + 32; // file header, program-set header
    // Each program chunk is 624 bytes, so program n's header starts at 64 + n × 624.
    constexpr size_t programBytes = 32 + 592;
    const Case cases[] = {
        { "empty file", [] { return Bytes {}; }, FileReadError::InvalidType2 },
        { "tag cut short", [] { return Bytes { '2', '7', '1', '8', 'A' }; }, FileReadError::InvalidType3 },
        { "other file tag",
          [] {
              Bytes out;
              putHeader(out, "2718AllX", 0, 3);
              putProgramSet(out);
              return out;
          },
          FileReadError::InvalidType3 },
        { "file header only",
          [] {
              Bytes out;
              putFileHeader(out);
              return out;
          },
          FileReadError::InvalidType1 },
        { "no third chunk",
          [] {
              Bytes out;
              putFileHeader(out);
              putProgramSet(out);
              putGlobal(out);
              return out;
          },
          FileReadError::InvalidType1 },
        { "199 programs",
          [] {
              // The set declares 199 programs; the second global chunk makes up the third chunk,
              // so the count alone is what fails.
              Bytes out;
              putFileHeader(out);
              putProgramSet(out, 199);
              putGlobal(out);
              putGlobal(out);
              return out;
          },
          FileReadError::InvalidProgramNumber },
        { "second program chunk has another tag",
          [] {
              auto out = wholeFile();
              // That offset is program 1's header; byte 7 is the last tag byte, which makes the
              // tag "2718PrgX".
              out[programStart + programBytes + 7] = 'X';
              return out;
          },
          FileReadError::InvalidType6 },
        { "file ends before program 150", [&] { return cut(wholeFile(), programStart + 150 * programBytes); },
          FileReadError::InvalidType5 },
        { "file ends inside program 10's bytes",
          [&] { return cut(wholeFile(), programStart + 10 * programBytes + 32 + 200); }, FileReadError::ReadData },
        { "file ends inside the global data",
          [&] { return cut(wholeFile(), programStart + 200 * programBytes + 32 + 70); }, FileReadError::ReadData },
    };

    auto library = std::make_unique<x52718_data::LibraryData>();
    // Non-default values make any partial write from a broken file show up in the comparison.
    library->programData[0].information.programmer = "mine";
    library->favoriteData.programNumbers[0] = 42;
    const auto before = std::make_unique<x52718_data::LibraryData>(*library);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same library serves every case and is compared with the saved copy after each one.
        EXPECT_EQ(importBytes(c.build(), *library), c.code);
        EXPECT_TRUE(sameProgramsAndFavourites(*library, *before));
    }

    x52718_file::TonewrightLibraryDataImporter importer(library.get());
    svtn_test::ScopedTempFolder folder;
    // Both a missing file and a folder give OpenFile.
    EXPECT_EQ(importer.read(folder.file("missing.svtne_all")), FileReadError::OpenFile);
    EXPECT_EQ(importer.read(folder.get()), FileReadError::OpenFile);
}

TEST(TonewrightImport, ChunkPositionsFollowTheDataSizes)
{
    // Program chunks that declare 448 data bytes: 592 bytes are still read for each, so the
    // texts come from what follows, and the next chunk starts 448 bytes after the header.
    Bytes out;
    putFileHeader(out);
    // The set's data size matches 200 chunks of 32 + 448.
    putHeader(out, "2718PrgS", 200 * (32 + 448), 200);
    for (int k = 0; k < 200; ++k)
        putProgram(out, k, 448);
    putGlobal(out);
    putHeader(out, "2718Tail", 0, 0);

    auto library = std::make_unique<x52718_data::LibraryData>();
    // Every program must still land whole, since each next header is found by the declared 448 and
    // not by the 592 that was read.
    ASSERT_EQ(importBytes(out, *library), 0);
    for (int k = 0; k < 200; ++k)
        expectProgram(*library, k, k);
    // Program 0's programmer field is the first 24 bytes of program 1: "PROG" and its name.
    EXPECT_EQ(library->programData[0].information.programmer.substring(0, 10), "PROGTw1001");
    // The global chunk is still found after 200 short chunks, so the favourites arrive intact.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(library->favoriteData.programNumbers[static_cast<size_t>(i)], favourites[i]);
}

TEST(TonewrightImport, ExactlyThreeChunksOfAnyKindAreHandled)
{
    // Two program sets: the second one's programs replace the first's. An unknown chunk is
    // skipped by its size and counts as one of the three, so the global chunk after it is not
    // read.
    Bytes out;
    putFileHeader(out);
    putProgramSet(out, 200, 0);
    // An unknown tag with 5 data bytes; the 5 bytes after it must be skipped for the second
    // program set to be found.
    putHeader(out, "2718Misc", 5, 0);
    out.insert(out.end(), { 1, 2, 3, 4, 5 });
    putProgramSet(out, 200, 300);
    putGlobal(out);

    auto library = std::make_unique<x52718_data::LibraryData>();
    const auto favouritesBefore = library->favoriteData.programNumbers;
    ASSERT_EQ(importBytes(out, *library), 0);
    for (int k = 0; k < 200; ++k)
        expectProgram(*library, k, k + 300);
    // The favourites keep the values they had before, since the global chunk after the third one
    // is never read.
    EXPECT_EQ(library->favoriteData.programNumbers, favouritesBefore);
}

TEST(TonewrightImport, FileEndingInsideTheLastTextsStillReads)
{
    // Global data first, then the program set as the last chunk, cut inside program 199's
    // comment: the texts take only the bytes the file has.
    Bytes out;
    putFileHeader(out);
    putGlobal(out);
    // An empty unknown chunk in the middle makes the program set the third and last chunk.
    putHeader(out, "2718Misc", 0, 0);
    putProgramSet(out);
    // Drops the last 24 bytes and the 64 comment bytes, then keeps 7 of those comment bytes, so
    // program 199's comment is cut to "Comment".
    out.resize(out.size() - 24 - 64 + 7);

    auto library = std::make_unique<x52718_data::LibraryData>();
    ASSERT_EQ(importBytes(out, *library), 0);
    EXPECT_EQ(library->programData[199].information.programmer, juce::String(programmerOf(199)));
    EXPECT_EQ(library->programData[199].information.comment, juce::String(commentOf(199).substr(0, 7)));
    // Favourite 6 is 250, read from the global chunk that came first.
    EXPECT_EQ(library->favoriteData.programNumbers[6], 250);
}
