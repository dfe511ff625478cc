/*
 * Checks that keyboard maps are read into ScalaDataImporter's static settings and that later scale
 * imports lay their pitches out through the map in force. A map stays in force across scale
 * imports until it is dropped, so each test keeps the order: importMap or importMapText first,
 * then selectSlot, then importScale or importScaleText, then the library readers. A failed map or
 * scale read must leave everything it would have set unchanged. Typed tests run once for each type
 * in BothKinds, which supplies the slot and library accessors.
 */
#include "tests/app/ScalaTestSupport.h"

#include "app/CurrentTuneScaleData.h"
#include "files/FileResultCodes.h"
#include "files/ScalaDataImporter.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace scala_test;
using x52718_file::ScalaDataImporter;

namespace
{
// Rounds toward negative infinity, unlike integer division: floorDiv(-2, 12) is -1 where -2 / 12
// is 0. Pitch classes below the pattern's start need this.
int floorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

// Every keyboard-map setting, to see that a failed read changed none of them.
auto mapSettings()
{
    // A tuple lets one EXPECT_EQ compare every setting at once, including the mapping entries and
    // the file name, so any field a failed read touched shows up.
    return std::make_tuple(ScalaDataImporter::mapSize, ScalaDataImporter::firstNote, ScalaDataImporter::lastNote,
                           ScalaDataImporter::middleNote, ScalaDataImporter::referenceNote,
                           ScalaDataImporter::referenceFrequency, ScalaDataImporter::formalOctaveDegree,
                           ScalaDataImporter::mapping, ScalaDataImporter::referenceOffset,
                           ScalaDataImporter::mapFileName);
}

// size, first, last, middle, reference note, frequency, degree on lines of their own.
std::string mapHeader(int size, int first, int last, int middle, int reference, const char* frequency, int degree)
{
    // The frequency is passed as text so that malformed numbers such as "440.0.0" can be written
    // into a header.
    return std::to_string(size) + "\n" + std::to_string(first) + "\n" + std::to_string(last) + "\n"
         + std::to_string(middle) + "\n" + std::to_string(reference) + "\n" + frequency + "\n"
         + std::to_string(degree) + "\n";
}

// Mapping entries 0 to count - 1, one per line, so key k of the pattern plays degree k. For
// example, identityEntries(3) gives "0\n1\n2\n".
std::string identityEntries(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += std::to_string(k) + "\n";
    return text;
}

// Empty typed fixture: each TYPED_TEST gets ScalaImportTest's helpers plus TypeParam, named in
// output by KindNames.
template <typename T>
class KeyboardMapLayout : public ScalaImportTest
{
};
TYPED_TEST_SUITE(KeyboardMapLayout, BothKinds, KindNames);
} // namespace

// A 440 Hz reference at note 69 gives referenceOffset 0, where 220 Hz gives -12 in the white-key
// test below.
TEST_F(ScalaImportTest, CommentedMapWithCrLfReadsEverySetting)
{
    ASSERT_EQ(importMap("standard_crlf.kbm"), 0);
    EXPECT_EQ(ScalaDataImporter::mapSize, 12);
    EXPECT_EQ(ScalaDataImporter::firstNote, 0);
    EXPECT_EQ(ScalaDataImporter::lastNote, 127);
    EXPECT_EQ(ScalaDataImporter::middleNote, 60);
    EXPECT_EQ(ScalaDataImporter::referenceNote, 69);
    EXPECT_FLOAT_EQ(ScalaDataImporter::referenceFrequency, 440.0f);
    EXPECT_EQ(ScalaDataImporter::formalOctaveDegree, 12);
    // The twelve mapping entries read as the identity 0 to 11.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(ScalaDataImporter::mapping[static_cast<size_t>(k)], k);
    EXPECT_FLOAT_EQ(ScalaDataImporter::referenceOffset, 0.0f);
    EXPECT_EQ(ScalaDataImporter::mapFileName, "standard_crlf.kbm");
}

TYPED_TEST(KeyboardMapLayout, TheStandardMapLaysEqualTemperamentOutUnchanged)
{
    using T = TypeParam;
    ASSERT_EQ(this->importMap("standard_crlf.kbm"), 0);
    // Slots 0 and 4 of each kind in turn. SCOPED_TRACE tags each failure with n.
    for (int n : { 0, 4 })
    {
        SCOPED_TRACE(n);
        this->selectSlot(T::tuningSlot(n));
        ASSERT_EQ(this->importScale("equal12_crlf.scl"), 0);
        // An identity 12-key map over a 12-note equal scale must leave entry i at pitch i.
        expectEntries<T>(T::library(n), [](int i) { return i; });
        // The map stays in force for the next import.
        EXPECT_EQ(ScalaDataImporter::mapFileName, "standard_crlf.kbm");
    }
}

// A seven-note scale on the white keys: middle note 62, keys 48 to 96 only, 220 Hz at note 69,
// bare line feeds and no comments.
TEST_F(ScalaImportTest, ScaleLaidOutThroughAMapWhoseMiddleNoteIsNot60)
{
    ASSERT_EQ(importMap("white_keys_lf.kbm"), 0);
    EXPECT_EQ(ScalaDataImporter::middleNote, 62);
    EXPECT_NEAR(ScalaDataImporter::referenceOffset, -12.0, 1e-4) << "220 Hz at note 69 lies 12 semitones down";

    // Degrees 1 to 7 of the scale. pitches.back(), the 2/1 ratio, is the period and equals 12, the
    // plain layout's octave seen in the later tests.
    const std::vector<double> pitches { ratio(9, 8), ratio(5, 4), ratio(4, 3), ratio(3, 2),
                                        ratio(5, 3), ratio(15, 8), ratio(2, 1) };
    // The degree played by each key of the 12-key pattern, indexed by position from the pattern's
    // start. 0 is the tonic at pitch 0.
    const int keyDegrees[12] = { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
    // Expected pitch of absolute note j, with the pattern starting at note 0 and shifted by the
    // -12 offset. For example, key 62 gives j = 60, so periods is 5 and degree is 0, and the pitch
    // is 5 * 12 - 12 = 48.
    const auto expected = [&](int j) {
        const int periods = floorDiv(j, 12);
        const int degree = keyDegrees[j - periods * 12];
        return periods * pitches.back() - 12.0 + (degree == 0 ? 0.0 : pitches[static_cast<size_t>(degree - 1)]);
    };

    selectSlot(11);
    ASSERT_EQ(importScale("diatonic7.scl"), 0);
    const auto scale = libraryScale(5);
    const auto& flags = x52718_data::CurrentTuneScaleData::getInstance()->negativeCent;
    // Every key is checked: unmapped keys must stay at 0 with their negativeCent flag set, and
    // mapped keys must clamp to 0 to 127.49.
    for (int key = 0; key < 128; ++key)
    {
        // Each key takes three values in the scale data, starting at key * 3.
        const double pitch = scaleEntryPitch(scale.data() + key * 3);
        if (key < 48 || key > 96)
        {
            EXPECT_EQ(pitch, 0.0) << "unretuned key " << key;
            EXPECT_EQ(flags[static_cast<size_t>(key)], 1);
        }
        else
            EXPECT_NEAR(pitch, std::clamp(expected(key - 62 + 60), 0.0, 127.49), entryTolerance) << "key " << key;
    }

    // Pitch classes of an octave lie below the pattern's start (middle note above 60): their
    // positions take floored periods.
    selectSlot(5);
    ASSERT_EQ(importScale("diatonic7.scl"), 0);
    // Pitch class i corresponds to j = 58 + i. For example, i = 0 gives periods 4 and degree 5
    // (keyDegrees[10]), so the pitch is 36 + ratio(5, 3), clamped to -12.5 to 23.49.
    const auto octave = libraryOctave(5);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(octaveEntryPitch(octave.data() + i * 3), std::clamp(expected(60 - 62 + i), -12.5, 23.49),
                    entryTolerance)
            << "pitch class " << i;
}

// A 7-key map reads fine. The following 12-note scale import then clears it, setting mapSize to 0
// and mapFileName to empty, and lays entry i out at pitch i.
TEST_F(ScalaImportTest, MapWhosePeriodDiffersFromTheScaleIsDropped)
{
    ASSERT_EQ(importMap("size7.kbm"), 0);
    EXPECT_EQ(ScalaDataImporter::mapFileName, "size7.kbm");

    selectSlot(6);
    ASSERT_EQ(importScale("equal12_crlf.scl"), 0);
    EXPECT_EQ(ScalaDataImporter::mapSize, 0);
    EXPECT_TRUE(ScalaDataImporter::mapFileName.isEmpty());
    auto scale = libraryScale(0);
    for (int i = 0; i < 128; ++i)
        EXPECT_NEAR(scaleEntryPitch(scale.data() + i * 3), i, entryTolerance) << i;

    // With the map gone a seven-note scale is laid out plainly too.
    ASSERT_EQ(importScale("diatonic7.scl"), 0);
    // Without a map the seven-note scale repeats every 7 entries: entry 7 is one period up (12),
    // and entry 11 is 12 plus degree 4, which is 3/2.
    scale = libraryScale(0);
    EXPECT_NEAR(scaleEntryPitch(scale.data() + 7 * 3), 12.0, entryTolerance);
    EXPECT_NEAR(scaleEntryPitch(scale.data() + 11 * 3), 12.0 + ratio(3, 2), entryTolerance);
}

// A size-0 map is accepted, yet no map is in force afterwards: the seven-note scale again reaches
// 12 at entry 7.
TEST_F(ScalaImportTest, MapOfSizeZeroLeavesNoMapInForce)
{
    ASSERT_EQ(importMapText(mapHeader(0, 0, 127, 60, 69, "440.0", 12)), 0);
    EXPECT_EQ(ScalaDataImporter::mapSize, 0);
    selectSlot(6);
    ASSERT_EQ(importScale("diatonic7.scl"), 0);
    EXPECT_NEAR(scaleEntryPitch(libraryScale(0).data() + 7 * 3), 12.0, entryTolerance);
}

// Every read below must fail with FailedToImportMapData and leave all settings exactly as the
// standard map left them.
TEST_F(ScalaImportTest, FailedMapReadsChangeNoSetting)
{
    const auto standard = mapHeader(12, 0, 127, 60, 69, "440.0", 12);
    struct Case
    {
        const char* what;
        std::string text;
    };
    // Out-of-range notes, integers overflowing 32 bits, a malformed frequency, too few entries and
    // input truncated at several points.
    const Case cases[] = {
        { "first note beyond 255", mapHeader(12, 300, 127, 60, 69, "440.0", 12) + identityEntries(12) },
        { "middle note beyond 255", mapHeader(12, 0, 127, 316, 69, "440.0", 12) + identityEntries(12) },
        { "size beyond 32 bits", "99999999999\n0\n127\n60\n69\n440.0\n12\n" + identityEntries(12) },
        { "reference note beyond 32 bits", "12\n0\n127\n60\n-99999999999\n440.0\n12\n" + identityEntries(12) },
        { "two points in the frequency", mapHeader(12, 0, 127, 60, 69, "440.0.0", 12) + identityEntries(12) },
        { "mapping entry beyond 32 bits", standard + identityEntries(11) + "99999999999\n" },
        { "fewer entries than the size", standard + identityEntries(11) },
        { "file ends in the header", "12\n0\n127\n60\n" },
        { "file ends in the frequency", "12\n0\n127\n60\n69\n440.0" },
        { "empty file", "" },
    };

    // A known map is loaded first, so "before" holds non-default values that a partial write would
    // visibly change.
    ASSERT_EQ(importMap("standard_crlf.kbm"), 0);
    const auto before = mapSettings();

    for (const char* name : { "unmapped.kbm", "too_large.kbm", "zero_frequency.kbm" })
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(importMap(name), FileReadError::FailedToImportMapData);
        EXPECT_EQ(mapSettings(), before);
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(importMapText(c.text), FileReadError::FailedToImportMapData);
        EXPECT_EQ(mapSettings(), before);
    }
}

// Each map reads fine, but the scale import through it must fail and leave the scale, octave,
// noteCount and the map itself untouched.
TEST_F(ScalaImportTest, LayoutsNeedingWhatTheScaleLacksFail)
{
    struct Case
    {
        const char* what;
        std::string map;
        std::string scale;
        int slot;
    };
    // 600 pitches, more than the 512 held, used by the last two cases.
    std::string bigScale = "!\nbig\n600\n";
    for (int k = 1; k <= 600; ++k)
        bigScale += std::to_string(k) + ".0\n";
    // Entry 12 is out of range for a 12-note scale, both in a scale slot (6) and in an octave slot
    // (0).
    const Case cases[] = {
        { "mapping entry at the scale's size", mapHeader(12, 0, 127, 60, 69, "440.0", 12) + identityEntries(11) + "12\n",
          "", 6 },
        { "mapping entry at the octave's size", mapHeader(12, 0, 127, 60, 69, "440.0", 12) + identityEntries(11) + "12\n",
          "", 0 },
        { "degree 0 through a map", mapHeader(1, 0, 127, 60, 69, "440.0", 0) + "0\n", "!\nnone\n0\n", 6 },
        { "period beyond the 512 pitches held", mapHeader(1, 0, 127, 60, 69, "440.0", 600) + "0\n", bigScale, 6 },
        { "degree beyond the 512 pitches held", mapHeader(1, 0, 127, 60, 69, "440.0", 600) + "550\n", bigScale, 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(importMapText(c.map), 0);
        selectSlot(c.slot);
        const auto scaleBefore = libraryScale(0);
        const auto octaveBefore = libraryOctave(0);
        const int countBefore = ScalaDataImporter::noteCount;
        // An empty scale field means the 12-note equal fixture.
        const auto scaleText = c.scale.empty() ? fixture("equal12_crlf.scl").loadFileAsString().toStdString()
                                               : c.scale;
        EXPECT_EQ(importScaleText(scaleText), FileReadError::FailedToImportScalaData);
        EXPECT_EQ(libraryScale(0), scaleBefore);
        EXPECT_EQ(libraryOctave(0), octaveBefore);
        EXPECT_EQ(ScalaDataImporter::noteCount, countBefore);
        // importMapText stores its map under the name "text.kbm", so this shows the failed scale
        // import did not drop the map.
        EXPECT_EQ(ScalaDataImporter::mapFileName, "text.kbm") << "the map stays in force";
    }
}
