/*
 * Checks the built-in tuning templates: 23 ids, each a table of 128 keys holding three 7-bit bytes
 * that encode a pitch as note * 16384 plus a 14-bit fraction. The helpers decode a table into
 * pitches in those units and build the expected pitches independently, from cents, ratios, scale
 * degrees or closed-form rules, so that whole tables can be compared key by key. The octave
 * templates are checked as keys 60-71 of the scale tables, with their note offsets folded into
 * -12..23.
 */
#include "resources/TuningTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using x52718_data::TuneOctTemplate;
using x52718_data::TuneScaleTemplate;
using x52718_data::TuningTemplates;

namespace
{
// Pitches below are note * 16384 + fraction, in 1/16384 semitone.
constexpr int64_t unit = 16384;
// The largest value three 7-bit bytes can hold. Degree scales with `outsideKeepsTuning` expect it
// on keys outside their range, and it is the upper bound when those scales are walked.
constexpr int64_t keepTuning = 127 * unit + 16383; // 7F 7F 7F

int64_t ownNote(int key)
{
    // Equal-tempered pitch of a key, in these units; key 60 gives 983040.
    return key * unit;
}

// One semitone is 100 cents and 16384 units, so 50 cents gives 8192. `llround` rounds halves away
// from zero.
int64_t nearestUnits(double cents)
{
    return std::llround(cents * unit / 100.0);
}

// Interval size in cents; a ratio of 1.5 gives about 701.955.
double centsOf(double ratio)
{
    return 1200.0 * std::log2(ratio);
}

// The 128 pitches of template id, each entry checked to be three 7-bit bytes.
std::vector<int64_t> pitchesOf(int id)
{
    // For a refused id, the failure is recorded and 128 values of -1 are returned, so callers fail
    // their comparisons instead of reading through a null pointer.
    const TuneScaleTemplate* table = TuningTemplates::getScaleTemplate(id);
    if (table == nullptr)
    {
        ADD_FAILURE() << "no table for id " << id;
        return std::vector<int64_t>(128, -1);
    }
    std::vector<int64_t> pitches;
    for (int key = 0; key < 128; ++key)
    {
        const uint8_t* e = table->data() + 3 * key;
        // OR-ing the three bytes stays below 0x80 only if none of them has its top bit set.
        EXPECT_LT(e[0] | e[1] | e[2], 0x80) << "id " << id << " key " << key;
        // The fraction is sent as two 7-bit bytes, high byte first, so it is rebuilt as `e[1] *
        // 128 + e[2]`.
        pitches.push_back(e[0] * unit + e[1] * 128 + e[2]);
    }
    return pitches;
}

// Successive keys from key 60 play successive members of an ascending pitch set that contains
// note 60; keys whose member lies beyond the set (or outside 0..127 notes) get `outside`.
std::vector<int64_t> walkFromC4(std::vector<int64_t> pitchSet, int64_t lowest, int64_t highest)
{
    std::sort(pitchSet.begin(), pitchSet.end());
    pitchSet.erase(std::remove_if(pitchSet.begin(), pitchSet.end(),
                                  [&](int64_t p) { return p < lowest || p > highest; }),
                   pitchSet.end());
    // Position of C4 in the sorted, range-trimmed set. Key 60 plays that member, and key 60 + k
    // plays the member k places away, so with a major-scale set key 61 plays 62.
    const auto anchor = std::find(pitchSet.begin(), pitchSet.end(), 60 * unit) - pitchSet.begin();
    std::vector<int64_t> byKey(128, -1);
    for (int key = 0; key < 128; ++key)
    {
        const auto index = anchor + key - 60;
        // Keys whose member would fall before the first or after the last member of the set stay
        // -1, which callers read as "outside".
        if (index >= 0 && index < static_cast<long>(pitchSet.size()))
            byKey[static_cast<size_t>(key)] = pitchSet[static_cast<size_t>(index)];
    }
    return byKey;
}

std::vector<int64_t> repeatEveryOctave(const std::vector<int64_t>& pattern)
{
    std::vector<int64_t> set;
    for (int octave = -6; octave <= 6; ++octave)
        for (int64_t p : pattern)
            set.push_back(60 * unit + octave * 12 * unit + p);
    return set;
}
} // namespace

// Ids run 1..23 in the dialog's order, and `getScaleTemplate(id)` must point at element `id - 1`
// of `tuneScaleTemplates`.
TEST(TuningTemplates, NamesAndTablesInDialogOrder)
{
    const std::vector<std::string> names = {
        "Equal Temp", "Pure Major", "Pure Minor", "Pythagorean", "Werckmeister", "Kirnberger",
        "Slendro", "Pelog", "Ionian", "Dorian", "Aeolian", "Major Penta", "Minor Penta",
        "Reverse", "ZQJ001", "ZQJ002", "ZQJ003", "ZQJ004", "ZQJ005", "ZQJ006", "QJ001", "QJ002",
        "QJ003"};
    ASSERT_EQ(TuningTemplates::numTemplates, 23);
    for (int id = 1; id <= 23; ++id)
    {
        ASSERT_NE(TuningTemplates::getName(id), nullptr);
        EXPECT_EQ(names[static_cast<size_t>(id - 1)], TuningTemplates::getName(id));
        EXPECT_EQ(TuningTemplates::getScaleTemplate(id),
                  &x52718_data::tuneScaleTemplates[static_cast<size_t>(id - 1)]);
    }
}

// A refused id must leave the output octave untouched. It is pre-filled with 0xAA so that any
// write shows up.
TEST(TuningTemplates, IdsOutside1To23AreRefused)
{
    for (int id : {0, -1, 24, 25, 255, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(TuningTemplates::getScaleTemplate(id), nullptr);
        EXPECT_EQ(TuningTemplates::getName(id), nullptr);
        TuneOctTemplate octave;
        octave.fill(0xAA);
        EXPECT_FALSE(TuningTemplates::getOctaveTemplate(id, octave));
        EXPECT_TRUE(std::all_of(octave.begin(), octave.end(), [](uint8_t b) { return b == 0xAA; }));
    }
}

TEST(TuningTemplates, EqualTemperamentIsEveryKeyOnItsOwnNote)
{
    const TuneScaleTemplate* table = TuningTemplates::getScaleTemplate(1);
    ASSERT_NE(table, nullptr);
    for (int key = 0; key < 128; ++key)
    {
        EXPECT_EQ((*table)[static_cast<size_t>(3 * key)], key);
        EXPECT_EQ((*table)[static_cast<size_t>(3 * key + 1)], 0);
        EXPECT_EQ((*table)[static_cast<size_t>(3 * key + 2)], 0);
    }
}

// Each temperament is given as cents per pitch class away from equal temperament. Every key must
// sit at its own note plus the rounded deviation of `key % 12`.
TEST(TuningTemplates, PitchClassTemplatesFollowTheirTemperaments)
{
    // Turns the ratio of pitch class `pc` into its deviation. The fifth, 3/2 at pc 7, gives
    // 701.955 - 700 = 1.955 cents, which is 320 units.
    auto fromRatios = [](const std::vector<double>& ratios) {
        std::vector<double> cents;
        for (size_t pc = 0; pc < 12; ++pc)
            cents.push_back(centsOf(ratios[pc]) - 100.0 * static_cast<double>(pc));
        return cents;
    };
    // Pythagorean: the chain of pure fifths from E flat (-3) to G sharp (+8).
    std::vector<double> pythagorean(12);
    // The fifths are folded into [1, 2). Pitch class 7n mod 12 is kept non-negative by adding 12:
    // n = -3 gives -21 % 12 = -9, then 3, which is E flat.
    for (int n = -3; n <= 8; ++n)
    {
        double r = std::pow(1.5, n);
        while (r >= 2.0)
            r /= 2.0;
        while (r < 1.0)
            r *= 2.0;
        pythagorean[static_cast<size_t>(((7 * n) % 12 + 12) % 12)] = r;
    }
    const double q = std::pow(2.0, 0.25);
    const std::vector<double> werckmeister3 = {1, 256.0 / 243, 64 * std::sqrt(2.0) / 81, 32.0 / 27,
                                               256 * q / 243, 4.0 / 3, 1024.0 / 729,
                                               8 * std::pow(8.0, 0.25) / 9, 128.0 / 81,
                                               1024 * q / 729, 16.0 / 9, 128 * q / 81};
    const double r5 = std::pow(5.0, 0.25);
    const std::vector<double> kirnberger3 = {1, 256.0 / 243, std::sqrt(5.0) / 2, 32.0 / 27,
                                             5.0 / 4, 4.0 / 3, 45.0 / 32, r5, 128.0 / 81,
                                             r5 * r5 * r5 / 2, 16.0 / 9, 15.0 / 8};
    // Ids 2, 3, 7 and 8 are listed directly in cents; ids 4-6 come from the ratio tables above.
    const std::vector<std::pair<int, std::vector<double>>> temperaments = {
        {2, {0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12}},
        {3, {0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12}},
        {4, fromRatios(pythagorean)},
        {5, fromRatios(werckmeister3)},
        {6, fromRatios(kirnberger3)},
        {7, {0, 0, 63, 0, 0, -16, 0, 39, 0, 75, 0, 0}},
        {8, {0, 0, -33, 0, 12, 37, 0, -17, 0, 35, 0, 0}},
    };
    for (const auto& [id, cents] : temperaments)
    {
        const auto pitches = pitchesOf(id);
        // For example, id 2, key 61: pitch class 1 is -30 cents, which gives 61 * 16384 - 4915. At
        // key 1 this shows up as note 0, fraction 11469.
        for (int key = 0; key < 128; ++key)
            EXPECT_EQ(pitches[static_cast<size_t>(key)],
                      ownNote(key) + nearestUnits(cents[static_cast<size_t>(key % 12)]))
                << "id " << id << " key " << key;
    }
}

// Each mode, repeated in octaves 0..10 and trimmed to notes 0..127, is walked from C4. Keys the
// walk does not reach keep their own note.
TEST(TuningTemplates, ModesWalkTheScaleFromC4AndLeaveTheRestAlone)
{
    const std::vector<std::pair<int, std::vector<int>>> modes = {
        {9, {0, 2, 4, 5, 7, 9, 11}}, {10, {0, 2, 3, 5, 7, 9, 10}}, {11, {0, 2, 3, 5, 7, 8, 10}},
        {12, {0, 2, 4, 7, 9}},       {13, {0, 3, 5, 7, 10}}};
    for (const auto& [id, degrees] : modes)
    {
        std::vector<int64_t> notes;
        for (int octave = 0; octave <= 10; ++octave)
            for (int d : degrees)
                notes.push_back((12 * octave + d) * unit);
        const auto expected = walkFromC4(notes, 0, 127 * unit);
        const auto pitches = pitchesOf(id);
        for (int key = 0; key < 128; ++key)
        {
            const int64_t walked = expected[static_cast<size_t>(key)];
            // -1 from the walk means the key is outside the mode's range.
            const int64_t want = walked >= 0 ? walked : ownNote(key);
            EXPECT_EQ(pitches[static_cast<size_t>(key)], want) << "id " << id << " key " << key;
        }
    }
    // The ranges the modes cover: 25..99 for seven degrees, 35..88 for five.
    const auto ionian = pitchesOf(9);
    EXPECT_EQ(ionian[24], ownNote(24));
    // Ionian has 35 members below note 60 (five octaves of seven), so key 25 plays note 0. Above
    // 60 there are 39 more members up to 127, so key 99 plays 127.
    EXPECT_EQ(ionian[25], 0);
    EXPECT_EQ(ionian[61], 62 * unit);
    EXPECT_EQ(ionian[99], 127 * unit);
    EXPECT_EQ(ionian[100], ownNote(100));
    const auto penta = pitchesOf(12);
    EXPECT_EQ(penta[34], ownNote(34));
    // The pentatonic scale has 25 members below 60 and 28 above up to 127, which gives keys
    // 35..88.
    EXPECT_EQ(penta[35], 0);
    EXPECT_EQ(penta[88], 127 * unit);
    EXPECT_EQ(penta[89], ownNote(89));
}

TEST(TuningTemplates, ReverseMirrorsTheKeyboardAroundC4)
{
    const auto pitches = pitchesOf(14);
    for (int key = 0; key < 128; ++key)
    {
        // Key k plays 120 - k, so key 60 stays put and key 0 plays 120. Keys 121-127 would need
        // negative notes and keep their own.
        const int64_t want = key <= 120 ? ownNote(120 - key) : ownNote(key);
        EXPECT_EQ(pitches[static_cast<size_t>(key)], want) << key;
    }
}

TEST(TuningTemplates, DegreeScalesFollowTheirPatternsOutsideTheirOwnPitches)
{
    // Unlike the temperament helper, this gives each ratio's absolute offset above the octave's C,
    // in units.
    auto fromRatios = [](const std::vector<std::pair<int, int>>& ratios) {
        std::vector<int64_t> pattern;
        for (const auto& [n, d] : ratios)
            pattern.push_back(nearestUnits(centsOf(double(n) / d)));
        return pattern;
    };
    // ZQJ001 steps in 35ths of a semitone (371.43, 462.86, ... cents); ZQJ002 whole cents;
    // the others just ratios.
    std::vector<int64_t> zqj001;
    for (int u : {0, 130, 162, 194, 324, 356, 388})
        zqj001.push_back(std::llround(u * double(unit) / 35.0));
    std::vector<int64_t> zqj002;
    for (int c : {0, 20, 40, 60, 610, 630, 650})
        zqj002.push_back(nearestUnits(c));

    struct OwnPitch
    {
        int key;
        int64_t note;
        int64_t fraction;
    };
    struct Case
    {
        int id;
        int firstKey;
        int lastKey;
        bool outsideKeepsTuning;
        std::vector<int64_t> pattern;
        std::vector<OwnPitch> ownPitches;
    };
    const std::vector<Case> cases = {
        {15, 25, 98, true, zqj001,
         {{28, 45, 0},     {29, 45, 4096},   {30, 45, 5734},   {31, 45, 8028},   {32, 57, 8192},
          {33, 60, 15565}, {34, 61, 9339},   {35, 64, 13271},  {36, 73, 14582},  {37, 76, 12943},
          {38, 76, 15729}, {39, 77, 2130},   {40, 77, 8684},   {41, 77, 13599},  {42, 79, 15237},
          {43, 81, 13599}, {44, 85, 10322},  {45, 86, 13599},  {46, 102, 0},     {47, 102, 1638},
          {48, 99, 2785},  {49, 40, 0}}},
        {16, 25, 101, false, zqj002, {{48, 36, 0}, {49, 36, 12124}, {51, 42, 3277}}},
        {17, 25, 99, true, fromRatios({{1, 1}, {9, 8}, {5, 4}, {45, 32}, {3, 2}, {5, 3}, {15, 8}}),
         {{87, 106, 14418}}},
        {18, 5, 123, false,
         fromRatios({{1, 1}, {8, 7}, {6, 5}, {9, 7}, {4, 3}, {7, 5}, {10, 7}, {3, 2}, {14, 9},
                     {5, 3}, {7, 4}}),
         {}},
        {19, 0, 127, false,
         fromRatios({{1, 1}, {10, 9}, {9, 8}, {8, 7}, {7, 6}, {6, 5}, {16, 13}, {5, 4}, {4, 3},
                     {11, 8}, {7, 5}, {10, 7}, {16, 11}, {3, 2}, {8, 5}, {13, 8}, {5, 3}, {12, 7},
                     {7, 4}, {16, 9}, {9, 5}, {11, 6}}),
         {}},
        {20, 0, 127, false,
         fromRatios({{1, 1}, {11, 10}, {10, 9}, {9, 8}, {8, 7}, {7, 6}, {6, 5}, {11, 9}, {5, 4},
                     {14, 11}, {9, 7}, {4, 3}, {11, 8}, {7, 5}, {10, 7}, {16, 11}, {3, 2},
                     {14, 9}, {11, 7}, {8, 5}, {18, 11}, {5, 3}, {12, 7}, {7, 4}, {16, 9}, {9, 5},
                     {20, 11}, {11, 6}}),
         {}},
    };
    for (const Case& c : cases)
    {
        // The walk may climb to `keepTuning`. Keys outside `firstKey..lastKey` are then
        // overwritten, and `ownPitches` last of all replaces single keys whose table values do not
        // come from the walk.
        auto expected = walkFromC4(repeatEveryOctave(c.pattern), 0, keepTuning);
        for (int key = 0; key < 128; ++key)
            if (key < c.firstKey || key > c.lastKey)
                expected[static_cast<size_t>(key)] =
                    c.outsideKeepsTuning ? keepTuning : ownNote(key);
        for (const OwnPitch& p : c.ownPitches)
            expected[static_cast<size_t>(p.key)] = p.note * unit + p.fraction;
        // The whole table is compared at once, so any key can fail the case.
        EXPECT_EQ(pitchesOf(c.id), expected) << "id " << c.id;
    }
}

TEST(TuningTemplates, QJ001MovesEachKeyToItsOwnOctave)
{
    const std::string octaves =
        "345678334567723456782345678234567823456782345678234567823456782345678234567823456782";
    const auto pitches = pitchesOf(21);
    for (int key = 0; key < 128; ++key)
    {
        int64_t want = ownNote(key);
        if (key >= 25 && key <= 108)
            want = (12 * (octaves[static_cast<size_t>(key - 25)] - '0') + key % 12) * unit;
        EXPECT_EQ(pitches[static_cast<size_t>(key)], want) << key;
    }
}

// Keys 24..108 follow a closed-form rule within notes 24..108. More than 80 distinct fractions and
// more than 20 drops from one key to the next show the result is not a simple rise.
TEST(TuningTemplates, QJ002ScattersKeys24To108BetweenNotes24And108)
{
    const auto pitches = pitchesOf(22);
    std::set<int64_t> fractions;
    int descents = 0;
    for (int key = 0; key < 128; ++key)
    {
        const int64_t p = pitches[static_cast<size_t>(key)];
        if (key < 24 || key > 108)
        {
            EXPECT_EQ(p, ownNote(key)) << key;
            continue;
        }
        EXPECT_GE(p, 24 * unit) << key;
        EXPECT_LE(p, 108 * unit) << key;
        fractions.insert(p % unit);
        if (key > 24 && p < pitches[static_cast<size_t>(key - 1)])
            ++descents;
        // The scatter rule: note 24 plus (918273 j^2 + 1159703 j + 7 * 16384) mod (84 * 16384 + 1).
        const int64_t j = key - 24;
        // The modulus is 84 * 16384 + 1, so the offset is at most 84 notes and the pitch at most
        // note 108. With j = 0 the offset is 7 notes, so key 24 plays note 31.
        const int64_t scattered = (918273 * j * j + 1159703 * j + 7 * unit) % (84 * unit + 1);
        EXPECT_EQ(p, 24 * unit + scattered) << key;
    }
    EXPECT_GT(fractions.size(), 80u);
    EXPECT_GT(descents, 20);
    // Values computed apart from the rule above.
    EXPECT_EQ(pitches[25], 73 * unit + 13591);
    EXPECT_EQ(pitches[59], 101 * unit + 13728);
    EXPECT_EQ(pitches[108], 91 * unit + 10354);
}

TEST(TuningTemplates, QJ003RisesOneCentPerKeyAroundKey67)
{
    const auto pitches = pitchesOf(23);
    for (int key = 0; key < 128; ++key)
    {
        int64_t want = ownNote(key);
        if (key >= 24 && key <= 108)
            want = 67 * unit + nearestUnits(key - 67);
        EXPECT_EQ(pitches[static_cast<size_t>(key)], want) << key;
    }
}

// Spot checks, stored as note and 14-bit fraction, with the fraction split into its high and low 7
// bits.
TEST(TuningTemplates, KnownEntries)
{
    struct Entry
    {
        int id;
        int key;
        int note;
        int fraction;
    };
    const std::vector<Entry> entries = {
        {2, 1, 0, 11469},   {2, 4, 3, 14090},   {4, 3, 2, 15423},    {6, 7, 6, 15823},
        {15, 0, 127, 16383}, {15, 24, 127, 16383}, {15, 25, 0, 0},   {15, 60, 60, 0},
        {15, 61, 63, 11703}, {15, 99, 127, 16383}, {15, 127, 127, 16383},
        {16, 24, 24, 0},    {16, 26, 0, 3277},  {16, 61, 60, 3277},  {16, 102, 102, 0},
        {17, 24, 127, 16383}, {17, 61, 62, 641}, {17, 100, 127, 16383},
        {18, 4, 4, 0},      {18, 61, 62, 5108}, {18, 124, 124, 0},
        {19, 0, 27, 9744},  {19, 60, 60, 0},    {19, 127, 97, 13501},
        {20, 0, 33, 15743}, {20, 60, 60, 0},    {20, 127, 88, 16064},
        {21, 24, 24, 0},    {21, 25, 37, 0},    {21, 60, 36, 0},     {21, 108, 24, 0},
        {21, 109, 109, 0},
        {22, 23, 23, 0},    {22, 24, 31, 0},    {22, 60, 35, 15565}, {22, 109, 109, 0},
        {23, 24, 66, 9339}, {23, 67, 67, 0},    {23, 108, 67, 6717},
    };
    for (const Entry& e : entries)
    {
        const TuneScaleTemplate* table = TuningTemplates::getScaleTemplate(e.id);
        ASSERT_NE(table, nullptr);
        const uint8_t* bytes = table->data() + 3 * e.key;
        EXPECT_EQ(bytes[0], e.note) << "id " << e.id << " key " << e.key;
        // 11469 splits into 11469 >> 7 = 89 and 11469 & 0x7F = 77.
        EXPECT_EQ(bytes[1], e.fraction >> 7) << "id " << e.id << " key " << e.key;
        EXPECT_EQ(bytes[2], e.fraction & 0x7F) << "id " << e.id << " key " << e.key;
    }
}

TEST(TuningTemplates, OctaveIsKeys60To71FoldedIntoTheOctaveRange)
{
    for (int id = 1; id <= 23; ++id)
    {
        const TuneScaleTemplate& table = *TuningTemplates::getScaleTemplate(id);
        TuneOctTemplate octave {};
        ASSERT_TRUE(TuningTemplates::getOctaveTemplate(id, octave));
        for (size_t i = 0; i < 12; ++i)
        {
            // The octave's note byte holds key 60 + i's note minus 60, and the two fraction bytes
            // are copied unchanged.
            const int offset = table[3 * (60 + i)] - 60;
            // Whole octaves until the offset is within -12..23.
            int want = offset;
            // Folds by whole octaves: -24 becomes -24 + 12 * ((12 + 11) / 12) = -12, and 35
            // becomes 35 - 12 * 1 = 23.
            if (want < -12)
                want += 12 * ((-12 - want + 11) / 12);
            if (want > 23)
                want -= 12 * ((want - 23 + 11) / 12);
            // Negative offsets are stored as 7-bit two's complement: -12 becomes 0x74.
            EXPECT_EQ(octave[3 * i], static_cast<uint8_t>(want & 0x7F)) << "id " << id << " " << i;
            EXPECT_EQ(octave[3 * i + 1], table[3 * (60 + i) + 1]);
            EXPECT_EQ(octave[3 * i + 2], table[3 * (60 + i) + 2]);
        }
    }

    TuneOctTemplate octave {};
    ASSERT_TRUE(TuningTemplates::getOctaveTemplate(2, octave)); // Pure Major
    EXPECT_EQ(octave[3], 0x00);                                  // C sharp: C plus 11469
    EXPECT_EQ(octave[4] * 128 + octave[5], 11469);
    EXPECT_EQ(octave[12], 3); // E: E flat plus 14090
    EXPECT_EQ(octave[13] * 128 + octave[14], 14090);

    ASSERT_TRUE(TuningTemplates::getOctaveTemplate(14, octave)); // Reverse: 0, -1, ..., -11
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(octave[static_cast<size_t>(3 * i)], (0x80 - i) & 0x7F) << i;

    ASSERT_TRUE(TuningTemplates::getOctaveTemplate(21, octave)); // QJ001
    EXPECT_EQ(octave[0], 0x74);     // key 60 plays note 36: -24 folds to -12
    EXPECT_EQ(octave[3 * 11], 23);  // key 71 plays note 95: 35 folds to 23
}
