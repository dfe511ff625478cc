#include "resources/TuningTemplates.h"

#include <cstddef>

namespace x52718_data
{
namespace
{
// Pitches are handled as one number in 1/16384 semitone: note * 16384 + fraction.
constexpr int32_t unitsPerSemitone = 16384;
constexpr int32_t unitsPerOctave = 12 * unitsPerSemitone;
// 7F 7F 7F, the MIDI Tuning Standard's "leave this key as it is".
constexpr int32_t noChange = 127 * unitsPerSemitone + 16383;
// Mode and degree-scale templates are anchored here: key 60 keeps C4.
constexpr int anchorKey = 60;

constexpr const char* templateNames[TuningTemplates::numTemplates] = {
    "Equal Temp", "Pure Major", "Pure Minor", "Pythagorean", "Werckmeister", "Kirnberger",
    "Slendro",    "Pelog",      "Ionian",     "Dorian",      "Aeolian",      "Major Penta",
    "Minor Penta", "Reverse",   "ZQJ001",     "ZQJ002",      "ZQJ003",       "ZQJ004",
    "ZQJ005",     "ZQJ006",     "QJ001",      "QJ002",       "QJ003"};

// Templates 1 to 8 move every key of a pitch class alike. Each pair is (semitone offset from
// the key's own note, fraction), pitch classes C to B; a pitch below the key's equal-tempered
// note is the semitone below plus a fraction.
struct Shift
{
    int offset;
    int32_t fraction;
};

constexpr Shift pitchClassShifts[8][12] = {
    // 1 "Equal Temp"
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
     {0, 0}},
    // 2 "Pure Major": +0 -30 +4 +15 -14 -2 -32 +2 -28 -16 +17 -12 cents
    {{0, 0}, {-1, 11469}, {0, 655}, {0, 2458}, {-1, 14090}, {-1, 16056}, {-1, 11141}, {0, 328},
     {-1, 11796}, {-1, 13763}, {0, 2785}, {-1, 14418}},
    // 3 "Pure Minor": +0 +33 +4 +16 -14 -2 +31 +2 +14 -16 +18 -12 cents
    {{0, 0}, {0, 5407}, {0, 655}, {0, 2621}, {-1, 14090}, {-1, 16056}, {0, 5079}, {0, 328},
     {0, 2294}, {-1, 13763}, {0, 2949}, {-1, 14418}},
    // 4 "Pythagorean": pure fifths from E flat to G sharp
    {{0, 0}, {0, 2242}, {0, 641}, {-1, 15423}, {0, 1281}, {-1, 16064}, {0, 1922}, {0, 320},
     {0, 2562}, {0, 961}, {-1, 15743}, {0, 1602}},
    // 5 "Werckmeister": Werckmeister III
    {{0, 0}, {-1, 14782}, {-1, 15103}, {-1, 15423}, {-1, 14782}, {-1, 16064}, {-1, 14462},
     {-1, 15743}, {-1, 15103}, {-1, 14462}, {-1, 15743}, {-1, 15103}},
    // 6 "Kirnberger": Kirnberger III
    {{0, 0}, {-1, 14782}, {-1, 15263}, {-1, 15423}, {-1, 14142}, {-1, 16064}, {-1, 14782},
     {-1, 15823}, {-1, 15103}, {-1, 14702}, {-1, 15743}, {-1, 14462}},
    // 7 "Slendro": +0 +0 +63 +0 +0 -16 +0 +39 +0 +75 +0 +0 cents
    {{0, 0}, {0, 0}, {0, 10322}, {0, 0}, {0, 0}, {-1, 13763}, {0, 0}, {0, 6390}, {0, 0},
     {0, 12288}, {0, 0}, {0, 0}},
    // 8 "Pelog": +0 +0 -33 +0 +12 +37 +0 -17 +0 +35 +0 +0 cents
    {{0, 0}, {0, 0}, {-1, 10977}, {0, 0}, {0, 1966}, {0, 6062}, {0, 0}, {-1, 13599}, {0, 0},
     {0, 5734}, {0, 0}, {0, 0}},
};

// Templates 9 to 13: successive keys from key 60 play successive notes of a mode.
struct Mode
{
    int numDegrees;
    int degrees[7];
};

constexpr Mode modes[5] = {
    {7, {0, 2, 4, 5, 7, 9, 11}}, // 9 "Ionian"
    {7, {0, 2, 3, 5, 7, 9, 10}}, // 10 "Dorian"
    {7, {0, 2, 3, 5, 7, 8, 10}}, // 11 "Aeolian"
    {5, {0, 2, 4, 7, 9}},        // 12 "Major Penta"
    {5, {0, 3, 5, 7, 10}},       // 13 "Minor Penta"
};

// Templates 15 to 20: successive keys from key 60 play successive degrees of a pattern that
// repeats every octave (pattern values in 1/16384 semitone above the degree's octave). Keys
// from firstKey to lastKey follow the pattern unless listed as exceptions; the rest either
// keep their tuning (7F 7F 7F) or play their own note.
struct KeyPitch
{
    int key;
    int note;
    int32_t fraction;
};

struct DegreeScale
{
    int firstKey;
    int lastKey;
    bool outsideKeepsTuning;
    int numDegrees;
    int32_t pattern[28];
    int numExceptions;
    KeyPitch exceptions[22];
};

constexpr DegreeScale degreeScales[6] = {
    // 15 "ZQJ001": 0, 371.43, 462.86, 554.28, 925.71, 1017.14, 1108.57 cents
    {25, 98, true, 7, {0, 60855, 75835, 90814, 151669, 166649, 181628}, 22,
     {{28, 45, 0},      {29, 45, 4096},    {30, 45, 5734},   {31, 45, 8028},   {32, 57, 8192},
      {33, 60, 15565},  {34, 61, 9339},    {35, 64, 13271},  {36, 73, 14582},  {37, 76, 12943},
      {38, 76, 15729},  {39, 77, 2130},    {40, 77, 8684},   {41, 77, 13599},  {42, 79, 15237},
      {43, 81, 13599},  {44, 85, 10322},   {45, 86, 13599},  {46, 102, 0},     {47, 102, 1638},
      {48, 99, 2785},   {49, 40, 0}}},
    // 16 "ZQJ002": 0, 20, 40, 60, 610, 630, 650 cents
    {25, 101, false, 7, {0, 3277, 6554, 9830, 99942, 103219, 106496}, 3,
     {{48, 36, 0}, {49, 36, 12124}, {51, 42, 3277}}},
    // 17 "ZQJ003": just ratios 1, 9/8, 5/4, 45/32, 3/2, 5/3, 15/8
    {25, 99, true, 7, {0, 33409, 63294, 96702, 115008, 144893, 178302}, 1, {{87, 106, 14418}}},
    // 18 "ZQJ004": 11 degrees
    {5, 123, false, 11,
     {0, 37876, 51715, 71284, 81600, 95439, 101169, 115008, 125324, 144893, 158732}, 0, {}},
    // 19 "ZQJ005": 22 degrees
    {0, 127, false, 22,
     {0, 29885, 33409, 37876, 43724, 51715, 58896, 63294, 81600, 90328, 95439, 101169, 106280,
      115008, 133314, 137712, 144893, 152884, 158732, 163199, 166723, 171928},
     0, {}},
    // 20 "ZQJ006": 28 degrees
    {0, 127, false, 28,
     {0, 27034, 29885, 33409, 37876, 43724, 51715, 56919, 63294, 68405, 71284, 81600, 90328,
      95439, 101169, 106280, 115008, 125324, 128203, 133314, 139689, 144893, 152884, 158732,
      163199, 166723, 169574, 171928},
     0, {}},
};

// Template 21 "QJ001": keys 25 to 108 keep their pitch class but move to the octave given by
// one digit per key, from key 25 on.
constexpr int qj001FirstKey = 25;
constexpr int qj001LastKey = 108;
constexpr char qj001Octaves[] =
    "345678334567723456782345678234567823456782345678234567823456782345678234567823456782";
static_assert(sizeof(qj001Octaves) - 1 == qj001LastKey - qj001FirstKey + 1);

// Template 22 "QJ002": keys 24 to 108 play scattered microtonal pitches from note 24 to note
// 108. With j = key - 24, the pitch is note 24 plus ((a j^2 + b j + c) mod m) units, where m
// spans the 84 semitones inclusive; c puts key 24 on note 31 and b puts key 60 on note 35 plus
// 15565 units.
constexpr int qj002FirstKey = 24;
constexpr int qj002LastKey = 108;
constexpr int64_t qj002Modulus = 84 * int64_t(unitsPerSemitone) + 1;
constexpr int64_t qj002A = 918273;
constexpr int64_t qj002B = 1159703;
constexpr int64_t qj002C = 7 * int64_t(unitsPerSemitone);

// Template 23 "QJ003": one cent per key around key 67.
constexpr int qj003FirstKey = 24;
constexpr int qj003LastKey = 108;
constexpr int qj003CentreKey = 67;

constexpr int floorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr void put(TuneScaleTemplate& table, int key, int32_t pitch)
{
    // Evaluated only at compile time: a pitch outside the entry format fails the build.
    if (pitch < 0 || pitch > noChange)
        throw "tuning template pitch out of range";
    const auto at = static_cast<std::size_t>(3 * key);
    table[at] = static_cast<uint8_t>(pitch >> 14);
    table[at + 1] = static_cast<uint8_t>((pitch >> 7) & 0x7F);
    table[at + 2] = static_cast<uint8_t>(pitch & 0x7F);
}

constexpr int32_t ownNote(int key)
{
    return key * unitsPerSemitone;
}

constexpr TuneScaleTemplate makePitchClassTable(const Shift (&shifts)[12])
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
    {
        const Shift& s = shifts[key % 12];
        put(table, key, (key + s.offset) * unitsPerSemitone + s.fraction);
    }
    return table;
}

constexpr TuneScaleTemplate makeModeTable(const Mode& mode)
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
    {
        const int q = floorDiv(key - anchorKey, mode.numDegrees);
        const int r = key - anchorKey - q * mode.numDegrees;
        const int note = anchorKey + 12 * q + mode.degrees[r];
        put(table, key, (note >= 0 && note <= 127) ? note * unitsPerSemitone : ownNote(key));
    }
    return table;
}

constexpr TuneScaleTemplate makeReverseTable()
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
        put(table, key, key <= 120 ? ownNote(120 - key) : ownNote(key));
    return table;
}

constexpr TuneScaleTemplate makeDegreeScaleTable(const DegreeScale& scale)
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
    {
        if (key < scale.firstKey || key > scale.lastKey)
        {
            put(table, key, scale.outsideKeepsTuning ? noChange : ownNote(key));
            continue;
        }
        const int q = floorDiv(key - anchorKey, scale.numDegrees);
        const int r = key - anchorKey - q * scale.numDegrees;
        put(table, key, anchorKey * unitsPerSemitone + q * unitsPerOctave + scale.pattern[r]);
    }
    for (int i = 0; i < scale.numExceptions; ++i)
    {
        const KeyPitch& e = scale.exceptions[i];
        put(table, e.key, e.note * unitsPerSemitone + e.fraction);
    }
    return table;
}

constexpr TuneScaleTemplate makeQJ001Table()
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
    {
        if (key < qj001FirstKey || key > qj001LastKey)
        {
            put(table, key, ownNote(key));
            continue;
        }
        const int octave = qj001Octaves[key - qj001FirstKey] - '0';
        put(table, key, (12 * octave + key % 12) * unitsPerSemitone);
    }
    return table;
}

constexpr TuneScaleTemplate makeQJ002Table()
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
    {
        if (key < qj002FirstKey || key > qj002LastKey)
        {
            put(table, key, ownNote(key));
            continue;
        }
        const int64_t j = key - qj002FirstKey;
        const int64_t scattered = (qj002A * j * j + qj002B * j + qj002C) % qj002Modulus;
        put(table, key, static_cast<int32_t>(qj002FirstKey * unitsPerSemitone + scattered));
    }
    return table;
}

constexpr TuneScaleTemplate makeQJ003Table()
{
    TuneScaleTemplate table {};
    for (int key = 0; key < 128; ++key)
    {
        if (key < qj003FirstKey || key > qj003LastKey)
        {
            put(table, key, ownNote(key));
            continue;
        }
        // Nearest unit to (key - 67) cents; the quotient never falls on a half.
        const int32_t units = (key - qj003CentreKey) * unitsPerSemitone;
        const int32_t rounded = units >= 0 ? (units + 50) / 100 : -((-units + 50) / 100);
        put(table, key, qj003CentreKey * unitsPerSemitone + rounded);
    }
    return table;
}

constexpr std::array<TuneScaleTemplate, TuningTemplates::numTemplates> makeAllTables()
{
    std::array<TuneScaleTemplate, TuningTemplates::numTemplates> tables {};
    std::size_t index = 0;
    for (const auto& shifts : pitchClassShifts)
        tables[index++] = makePitchClassTable(shifts);
    for (const auto& mode : modes)
        tables[index++] = makeModeTable(mode);
    tables[index++] = makeReverseTable();
    for (const auto& scale : degreeScales)
        tables[index++] = makeDegreeScaleTable(scale);
    tables[index++] = makeQJ001Table();
    tables[index++] = makeQJ002Table();
    tables[index++] = makeQJ003Table();
    if (index != tables.size())
        throw "tuning template count mismatch";
    return tables;
}

constexpr bool isValidId(int id)
{
    return id >= 1 && id <= TuningTemplates::numTemplates;
}
} // namespace

constexpr std::array<TuneScaleTemplate, 23> tuneScaleTemplates = makeAllTables();

const TuneScaleTemplate* TuningTemplates::getScaleTemplate(int id) noexcept
{
    return isValidId(id) ? &tuneScaleTemplates[static_cast<std::size_t>(id - 1)] : nullptr;
}

bool TuningTemplates::getOctaveTemplate(int id, TuneOctTemplate& out) noexcept
{
    const TuneScaleTemplate* table = getScaleTemplate(id);
    if (table == nullptr)
        return false;
    for (std::size_t i = 0; i < 12; ++i)
    {
        const std::size_t from = 3 * (anchorKey + i);
        int offset = (*table)[from] - anchorKey;
        while (offset < -12)
            offset += 12;
        while (offset > 23)
            offset -= 12;
        out[3 * i] = static_cast<uint8_t>(offset & 0x7F);
        out[3 * i + 1] = (*table)[from + 1];
        out[3 * i + 2] = (*table)[from + 2];
    }
    return true;
}

const char* TuningTemplates::getName(int id) noexcept
{
    return isValidId(id) ? templateNames[id - 1] : nullptr;
}
} // namespace x52718_data
