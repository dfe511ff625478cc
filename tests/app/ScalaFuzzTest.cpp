/*
 * Feeds thousands of randomly edited copies of the scala fixture files, plus short random texts,
 * to the keyboard-map reader and the scale reader, and requires each read to return only that
 * reader's success or failure code. The fixture folder supplies the seeds, split by the kbm
 * extension into map seeds and scale seeds. Before each map read the importer's static map
 * settings are snapshotted, and a failed read must leave them equal. Every 500 rounds the test
 * checks that the library's tuning bytes still keep their top bit clear, and clears the undo
 * history that the imports build up.
 */
#include "tests/app/ScalaTestSupport.h"

#include "app/ApplicationUndoManager.h"
#include "files/FileResultCodes.h"
#include "files/ScalaDataImporter.h"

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
    // The returned bool is not checked, so the copy is whatever the block holds after the call.
    file.loadFileAsData(block);
    const auto* data = static_cast<const juce::uint8*>(block.getData());
    return Bytes(data, data + block.getSize());
}

// Flips, inserts, deletes and truncates bytes, favouring the characters the readers act on.
Bytes mutate(Bytes bytes, juce::Random& random)
{
    static const char alphabet[] = "0123456789 ./-!xX\r\n\t\xe9\x80";
    // Applies one to eight edits, because nextInt(8) yields 0 to 7.
    const int edits = 1 + random.nextInt(8);
    for (int e = 0; e < edits; ++e)
    {
        const auto pick = [&] {
            // One pick in four is any byte; otherwise a character from the alphabet, where sizeof
            // minus one keeps the terminating zero out of the choice.
            return random.nextInt(4) == 0 ? static_cast<juce::uint8>(random.nextInt(256))
                                          : static_cast<juce::uint8>(alphabet[random.nextInt(sizeof(alphabet) - 1)]);
        };
        // Taken once per edit, before the switch, so every case works on the length as it was when
        // that edit began.
        const int size = static_cast<int>(bytes.size());
        switch (random.nextInt(5))
        {
            case 0:
                // Skipped on an empty buffer so that nextInt never gets a bound of zero.
                if (size > 0)
                    bytes[static_cast<size_t>(random.nextInt(size))] = pick();
                break;
            case 1:
                // The bound size + 1 allows an insert at the end and makes inserting work on an
                // empty buffer.
                bytes.insert(bytes.begin() + random.nextInt(size + 1), pick());
                break;
            case 2:
                if (size > 0)
                    bytes.erase(bytes.begin() + random.nextInt(size));
                break;
            case 3:
                // Truncates to any length from 0 to the full size, so the result can be empty.
                bytes.resize(static_cast<size_t>(random.nextInt(size + 1)));
                break;
            default:
                if (size > 0)
                {
                    // Duplicates up to 40 bytes in place. For example, with size 10 and at 8 the
                    // run is bytes 8 and 9, so the buffer grows to 12.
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
    // Starting empty means overwrites, deletes and duplications do nothing, so the result is one
    // to eight inserted bytes at most.
    return mutate(bytes, random);
}

// Bytes of the tunings in the library: every stored entry byte keeps its top bit clear.
bool tuningsAre7Bit()
{
    // Covers user records 0 to 5 of both kinds.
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
    // A fixed seed makes every run see the same inputs, so a failure repeats.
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
        // Rounds ending in 0 use pure random text for the map, and rounds ending in 5 do the same
        // for the scale.
        const auto map = round % 10 == 0 ? randomText(random) : mutate(mapSeed, random);
        const auto settingsBefore = std::make_tuple(ScalaDataImporter::mapSize, ScalaDataImporter::mapping,
                                                    ScalaDataImporter::referenceOffset, ScalaDataImporter::mapFileName);
        // With false the stream reads the vector in place, so the vector must outlive the stream,
        // and here it does.
        juce::MemoryInputStream mapStream(map.data(), map.size(), false);
        const int mapCode = ScalaDataImporter::readKeyboardMapping(mapStream, "fuzz.kbm");
        ASSERT_TRUE(mapCode == FileReadError::NoError || mapCode == FileReadError::FailedToImportMapData) << mapCode;
        if (mapCode != FileReadError::NoError)
        {
            ASSERT_EQ(std::make_tuple(ScalaDataImporter::mapSize, ScalaDataImporter::mapping,
                                      ScalaDataImporter::referenceOffset, ScalaDataImporter::mapFileName),
                      settingsBefore);
        }
        mapCodes.insert(mapCode);

        const auto& scaleSeed = scaleSeeds[static_cast<size_t>(random.nextInt(static_cast<int>(scaleSeeds.size())))];
        const auto scale = round % 10 == 5 ? randomText(random) : mutate(scaleSeed, random);
        // Slots 0 to 11 cover the octave slots and the scale slots alike.
        selectSlot(random.nextInt(12));
        juce::MemoryInputStream scaleStream(scale.data(), scale.size(), false);
        const int scaleCode = ScalaDataImporter::readScale(scaleStream);
        ASSERT_TRUE(scaleCode == FileReadError::NoError || scaleCode == FileReadError::FailedToImportScalaData) << scaleCode;
        scaleCodes.insert(scaleCode);

        if (round % 500 == 0)
        {
            ASSERT_TRUE(tuningsAre7Bit());
            // Keeps the history from growing across 20000 imports.
            application::ApplicationUndoManager::getInstance()->clearUndoHistory();
        }
    }
    // Both outcomes came up, so the mutations reached past the first field.
    EXPECT_EQ(scaleCodes.size(), 2u);
    EXPECT_EQ(mapCodes.size(), 2u);
}
