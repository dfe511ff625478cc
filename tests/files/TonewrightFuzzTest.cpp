// The older editor's all-data file, damaged at random where it steers the reading.
#include "data/LibraryData.h"
#include "files/FileResultCodes.h"
#include "files/TonewrightLibraryDataImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;
} // namespace

// The importer and the library are created once and reused across all 150 rounds, so each read
// starts from whatever the previous damaged file left in the library.
TEST(TonewrightFuzz, MutatedAllDataFilesOnlyEverGiveTheReadersCodes)
{
    // A valid file: header, program set, global data, and one more chunk.
    Bytes valid;
    // Appends one 32-byte chunk header: the 8 tag bytes, then the eight fields little-endian with
    // widths 2,4,2,2,2,4,4,4. That puts the header size 32 at offset 8, the data size at 10–13 and
    // the count at 20–23, the offsets the damage below aims at.
    const auto header = [&](const char* tag, unsigned dataSize, unsigned count) {
        for (int i = 0; i < 8; ++i)
            valid.push_back(static_cast<juce::uint8>(tag[i]));
        const unsigned fields[] = { 32, dataSize, 0, 0, 0, count, 0, 0 };
        const int widths[] = { 2, 4, 2, 2, 2, 4, 4, 4 };
        for (int f = 0; f < 8; ++f)
            for (int b = 0; b < widths[f]; ++b)
                valid.push_back(static_cast<juce::uint8>((fields[f] >> (8 * b)) & 0xFF));
    };
    // The file header has no data and a count of 3, so the three chunks after it are the program
    // set, the global data and the tail.
    header("2718AllD", 0, 3);
    // 200 × 624 covers 200 program chunks, each a 32-byte header and 592 data bytes.
    header("2718PrgS", 200 * 624, 200);
    for (int k = 0; k < 200; ++k)
    {
        header("2718PrgD", 592, 1);
        for (int i = 0; i < 592; ++i)
            valid.push_back(static_cast<juce::uint8>(i + k));
    }
    header("2718GlbD", 96, 1);
    valid.insert(valid.end(), 96, 7);
    header("2718Tail", 0, 0);

    // A fixed seed makes every run damage the same bytes in the same order, so a failing round can
    // be repeated.
    juce::Random random(0x2718);
    const std::set<int> codes { FileReadError::NoError,      FileReadError::InvalidType1, FileReadError::InvalidType2,
                                FileReadError::InvalidType3, FileReadError::InvalidType4, FileReadError::InvalidType5,
                                FileReadError::InvalidType6, FileReadError::InvalidType7, FileReadError::InvalidType8,
                                FileReadError::ReadData,     FileReadError::InvalidProgramNumber };
    std::set<int> seen;
    auto library = std::make_unique<x52718_data::LibraryData>();
    x52718_file::TonewrightLibraryDataImporter importer(library.get());
    // Where the headers lie: the file's, the program set's, the 200 programs', the global one's
    // and the last one's.
    std::vector<size_t> headers { 0, 32 };
    // Program k's header starts after the file header and the set header (64 bytes) plus k chunks
    // of 624: k = 1 gives 688.
    for (int k = 0; k < 200; ++k)
        headers.push_back(static_cast<size_t>(64 + k * 624));
    headers.push_back(64 + 200 * 624);
    // The tail header follows the global header (32) and its 96 data bytes.
    headers.push_back(64 + 200 * 624 + 32 + 96);

    for (int round = 0; round < 150; ++round)
    {
        Bytes bytes = valid;
        // Damage the headers more often than the program bytes: they steer the reading.
        for (int e = 0, edits = 1 + random.nextInt(3); e < edits; ++e)
        {
            const size_t headerStart = headers[static_cast<size_t>(random.nextInt(static_cast<int>(headers.size())))];
            const auto value = static_cast<juce::uint8>(random.nextInt(256));
            switch (random.nextInt(5))
            {
                // Cuts the file to any length from 0 to its full size, so an empty file is
                // possible.
                case 0: bytes.resize(static_cast<size_t>(random.nextInt(static_cast<int>(bytes.size()) + 1))); break;
                // Cuts within 40 bytes after a header start, inside that header or just past it.
                // std::min keeps resize from ever growing the file.
                case 1: bytes.resize(std::min(bytes.size(), headerStart + static_cast<size_t>(random.nextInt(40)))); break;
                // Overwrites one of the 8 tag bytes, only when the whole tag is still inside a
                // file that may already be cut.
                case 2: if (headerStart + 7 < bytes.size()) bytes[headerStart + static_cast<size_t>(random.nextInt(8))] = value; break;
                // Overwrites one byte of the 4-byte data size at offsets 10–13.
                case 3: if (headerStart + 14 < bytes.size()) bytes[headerStart + 10 + static_cast<size_t>(random.nextInt(4))] = value; break;
                // Overwrites one byte of the 4-byte count at offsets 20–23.
                default: if (headerStart + 24 < bytes.size()) bytes[headerStart + 20 + static_cast<size_t>(random.nextInt(4))] = value; break;
            }
        }
        // With false the stream reads the vector's bytes in place, so bytes must outlive the read.
        juce::MemoryInputStream stream(bytes.data(), bytes.size(), false);
        const int code = importer.read(stream);
        ASSERT_EQ(codes.count(code), 1u) << code;
        seen.insert(code);
    }
    // Over 150 rounds at least six different codes must come back, showing the damage hit more
    // than one check.
    EXPECT_GE(seen.size(), 6u) << "the damage reached the different checks";
}
