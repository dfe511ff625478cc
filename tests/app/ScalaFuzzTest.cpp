#include "tests/app/ScalaTestSupport.h"

#include "app/ApplicationUndoManager.h"
#include "data/LibraryData.h"
#include "files/ScalaDataImporter.h"
#include "files/TonewrightLibraryDataImporter.h"

#include <set>
#include <tuple>
#include <string>
#include <vector>

using namespace scala_test;
using x52718_file::ScalaDataImporter;

namespace
{
using Bytes = std::vector<juce::uint8>;

Bytes load(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    const auto* data = static_cast<const juce::uint8*>(block.getData());
    return Bytes(data, data + block.getSize());
}

// Flips, inserts, deletes and truncates bytes, favouring the characters the readers act on.
Bytes mutate(Bytes bytes, juce::Random& random)
{
    static const char alphabet[] = "0123456789 ./-!xX\r\n\t\xe9\x80";
    const int edits = 1 + random.nextInt(8);
    for (int e = 0; e < edits; ++e)
    {
        const auto pick = [&] {
            return random.nextInt(4) == 0 ? static_cast<juce::uint8>(random.nextInt(256))
                                          : static_cast<juce::uint8>(alphabet[random.nextInt(sizeof(alphabet) - 1)]);
        };
        const int size = static_cast<int>(bytes.size());
        switch (random.nextInt(5))
        {
            case 0:
                if (size > 0)
                    bytes[static_cast<size_t>(random.nextInt(size))] = pick();
                break;
            case 1:
                bytes.insert(bytes.begin() + random.nextInt(size + 1), pick());
                break;
            case 2:
                if (size > 0)
                    bytes.erase(bytes.begin() + random.nextInt(size));
                break;
            case 3:
                bytes.resize(static_cast<size_t>(random.nextInt(size + 1)));
                break;
            default:
                if (size > 0)
                {
                    const int at = random.nextInt(size);
                    bytes.insert(bytes.begin() + at, bytes.begin() + at, bytes.begin() + std::min(size, at + 40));
                }
                break;
        }
    }
    return bytes;
}

Bytes randomText(juce::Random& random)
{
    Bytes bytes;
    return mutate(bytes, random);
}

// Bytes of the tunings in the library: every stored entry byte keeps its top bit clear.
bool tuningsAre7Bit()
{
    for (int s = 0; s < 6; ++s)
        for (auto b : libraryScale(s))
            if (b > 0x7F)
                return false;
    for (int o = 0; o < 6; ++o)
        for (auto b : libraryOctave(o))
            if (b > 0x7F)
                return false;
    return true;
}
} // namespace

// Random and mutated input never crashes a reader, always ends in one of its codes, and a map
// that fails leaves the settings as they were.
TEST_F(ScalaImportTest, MutatedInputOnlyEverGivesTheReadersCodes)
{
    juce::Random random(0x5ca1a);
    std::vector<Bytes> scaleSeeds, mapSeeds;
    for (const auto& file : fixtureFolder().findChildFiles(juce::File::findFiles, false))
        (file.hasFileExtension("kbm") ? mapSeeds : scaleSeeds).push_back(load(file));
    ASSERT_FALSE(scaleSeeds.empty());
    ASSERT_FALSE(mapSeeds.empty());

    std::set<int> scaleCodes, mapCodes;
    for (int round = 0; round < 20000; ++round)
    {
        const auto& mapSeed = mapSeeds[static_cast<size_t>(random.nextInt(static_cast<int>(mapSeeds.size())))];
        const auto map = round % 10 == 0 ? randomText(random) : mutate(mapSeed, random);
        const auto settingsBefore = std::make_tuple(ScalaDataImporter::mapSize, ScalaDataImporter::mapping,
                                                    ScalaDataImporter::referenceOffset, ScalaDataImporter::mapFileName);
        juce::MemoryInputStream mapStream(map.data(), map.size(), false);
        const int mapCode = ScalaDataImporter::readKeyboardMapping(mapStream, "fuzz.kbm");
        ASSERT_TRUE(mapCode == 0 || mapCode == 33) << mapCode;
        if (mapCode != 0)
        {
            ASSERT_EQ(std::make_tuple(ScalaDataImporter::mapSize, ScalaDataImporter::mapping,
                                      ScalaDataImporter::referenceOffset, ScalaDataImporter::mapFileName),
                      settingsBefore);
        }
        mapCodes.insert(mapCode);

        const auto& scaleSeed = scaleSeeds[static_cast<size_t>(random.nextInt(static_cast<int>(scaleSeeds.size())))];
        const auto scale = round % 10 == 5 ? randomText(random) : mutate(scaleSeed, random);
        selectSlot(random.nextInt(12));
        juce::MemoryInputStream scaleStream(scale.data(), scale.size(), false);
        const int scaleCode = ScalaDataImporter::readScale(scaleStream);
        ASSERT_TRUE(scaleCode == 0 || scaleCode == 32) << scaleCode;
        scaleCodes.insert(scaleCode);

        if (round % 500 == 0)
        {
            ASSERT_TRUE(tuningsAre7Bit());
            application::ApplicationUndoManager::getInstance()->clearUndoHistory();
        }
    }
    // Both outcomes came up, so the mutations reached past the first field.
    EXPECT_EQ(scaleCodes.size(), 2u);
    EXPECT_EQ(mapCodes.size(), 2u);
}

TEST(TonewrightFuzz, MutatedAllDataFilesOnlyEverGiveTheReadersCodes)
{
    // A valid file: header, program set, global data, and one more chunk.
    Bytes valid;
    const auto header = [&](const char* tag, unsigned dataSize, unsigned count) {
        for (int i = 0; i < 8; ++i)
            valid.push_back(static_cast<juce::uint8>(tag[i]));
        const unsigned fields[] = { 32, dataSize, 0, 0, 0, count, 0, 0 };
        const int widths[] = { 2, 4, 2, 2, 2, 4, 4, 4 };
        for (int f = 0; f < 8; ++f)
            for (int b = 0; b < widths[f]; ++b)
                valid.push_back(static_cast<juce::uint8>((fields[f] >> (8 * b)) & 0xFF));
    };
    header("2718AllD", 0, 3);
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

    juce::Random random(0x2718);
    const std::set<int> codes { 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    std::set<int> seen;
    auto library = std::make_unique<x52718_data::LibraryData>();
    x52718_file::TonewrightLibraryDataImporter importer(library.get());
    // Where the headers lie: the file's, the program set's, the 200 programs', the global one's
    // and the last one's.
    std::vector<size_t> headers { 0, 32 };
    for (int k = 0; k < 200; ++k)
        headers.push_back(static_cast<size_t>(64 + k * 624));
    headers.push_back(64 + 200 * 624);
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
                case 0: bytes.resize(static_cast<size_t>(random.nextInt(static_cast<int>(bytes.size()) + 1))); break;
                case 1: bytes.resize(std::min(bytes.size(), headerStart + static_cast<size_t>(random.nextInt(40)))); break;
                case 2: if (headerStart + 7 < bytes.size()) bytes[headerStart + static_cast<size_t>(random.nextInt(8))] = value; break;
                case 3: if (headerStart + 14 < bytes.size()) bytes[headerStart + 10 + static_cast<size_t>(random.nextInt(4))] = value; break;
                default: if (headerStart + 24 < bytes.size()) bytes[headerStart + 20 + static_cast<size_t>(random.nextInt(4))] = value; break;
            }
        }
        juce::MemoryInputStream stream(bytes.data(), bytes.size(), false);
        const int code = importer.read(stream);
        ASSERT_EQ(codes.count(code), 1u) << code;
        seen.insert(code);
    }
    EXPECT_GE(seen.size(), 6u) << "the damage reached the different checks";
}
