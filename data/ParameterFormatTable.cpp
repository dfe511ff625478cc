/*
 * Builds the table of 25 formats that a descriptor's formatId indexes. Each entry holds a
 * rendering function, a pair of display converters with a formatter (format 14), or a list of
 * names indexed by value minus minimum. NameList builds two of the name lists at start-up: it
 * writes a numbered default for every value, then overwrites the values that have a name. The
 * other lists are constant arrays.
 */
#include "data/ParameterFormatTable.h"

#include "data/ProgramParameterFormat.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{
using Text = std::array<char, 20>;

// Category's range of 0 to 8 gives nine names, so value 3 shows as Brass.
constexpr const char* categoryNames[] = { "Synth", "Lead", "Bass", "Brass", "Strings", "Piano", "Key", "SE/Voc", "User" };

// Eight names, one for each value in Voice Mode's range of 0 to 7.
constexpr const char* voiceModeNames[] = { "POLY", "DUO", "UNISON", "MONO", "CHORD", "DELAY", "ARP", "SIDE CHAIN" };

constexpr const char* disableEnableNames[] = { "Disable", "Enable" };

struct NamedValue
{
    int value;
    const char* name;
};

// Slider assignments with a name; every other value n shows as "-- nn --".
constexpr NamedValue sliderAssignments[] = {
    { 17, "VCO1 PITCH" },      { 18, "VCO1 SHAPE" },       { 21, "VCO2 PITCH" },     { 22, "VCO2 SHAPE" },
    { 25, "CROSS MOD DEPTH" }, { 26, "VCO2PITCH EG INT" }, { 29, "VCO1 LEVEL" },     { 30, "VCO2 LEVEL" },
    { 31, "NOISE LEVEL" },     { 32, "CUTOFF" },           { 33, "RESONANCE" },      { 34, "FILTER EG INT" },
    { 40, "AMP EG ATTACK" },   { 41, "AMP EG DECAY" },     { 42, "AMP EG SUSTAIN" }, { 43, "AMP EG RELEASE" },
    { 44, "EG ATTACK" },       { 45, "EG DECAY" },         { 46, "EG SUSTAIN" },     { 47, "EG RELEASE" },
    { 48, "LFO RATE" },        { 49, "LFO INT" },          { 56, "HPF CUTOFF" },     { 57, "DELAY TIME" },
    { 58, "FEEDBACK" },        { 59, "PORTAMENTO" },       { 71, "VOICEMODE DEPTH" }, { 77, "PITCH BEND" },
    { 78, "GATE TIME" },
};

// Scale sets with a name; every other value n shows as "TUNE" and n + 1 in three characters.
constexpr NamedValue scaleSets[] = {
    { 0, "Equal Temp" },    { 1, "Pure Major" },    { 2, "Pure Minor" },    { 3, "Pythagorean" },
    { 4, "Werckmeister" },  { 5, "kirnberger" },    { 6, "Slendro" },       { 7, "Pelog" },
    { 8, "Ionian" },        { 9, "Dorian" },        { 10, "Aeolian" },      { 11, "Major Penta" },
    { 12, "Minor Penta" },  { 13, "Reverse" },      { 14, "ZQJ001" },       { 15, "ZQJ002" },
    { 16, "ZQJ003" },       { 17, "ZQJ004" },       { 18, "ZQJ005" },       { 19, "ZQJ006" },
    { 20, "QJ001" },        { 21, "QJ002" },        { 22, "QJ003" },        { 128, "UserScale1" },
    { 129, "UserScale2" },  { 130, "UserScale3" },  { 131, "UserScale4" },  { 132, "UserScale5" },
    { 133, "UserScale6" },  { 134, "UserOctave1" }, { 135, "UserOctave2" }, { 136, "UserOctave3" },
    { 137, "UserOctave4" }, { 138, "UserOctave5" }, { 139, "UserOctave6" },
};

// Count is the number of values the list covers and Named the number of named entries. Each text
// is a fixed 20-character buffer, and pointers refer into this object's own texts; the format
// table holds that pointer array.
template <size_t Count, size_t Named>
struct NameList
{
    std::array<Text, Count> texts {};
    std::array<const char*, Count> pointers {};

    // Every named value must be below Count, since it indexes texts unchecked; the slider and
    // scale-set values stay below 79 and 256. snprintf cuts any text at 19 characters plus the
    // terminator.
    NameList(const NamedValue (&named)[Named], const char* pattern, int offset)
    {
        for (size_t n = 0; n < Count; ++n)
            std::snprintf(texts[n].data(), texts[n].size(), pattern, static_cast<int>(n) + offset);
        for (const auto& entry : named)
            std::snprintf(texts[static_cast<size_t>(entry.value)].data(), sizeof(Text), "%s", entry.name);
        for (size_t n = 0; n < Count; ++n)
            pointers[n] = texts[n].data();
    }
};

// The 79 entries cover Slider Assign's 0 to 78: value 5 becomes "-- 05 --" and value 17 "VCO1
// PITCH".
const NameList<79, std::size(sliderAssignments)> sliderAssignNames(sliderAssignments, "-- %02d --", 0);
// With offset 1 and a three-wide field, value 23 becomes "TUNE 24" and value 140 "TUNE141". The
// 256 entries cover Scale Set's 0 to 139 and beyond.
const NameList<256, std::size(scaleSets)> scaleSetNames(scaleSets, "TUNE%3d", 1);

using F = ProgramParameterFormat;

constexpr ParameterFormat formatter(std::string (*render)(std::int16_t))
{
    return { nullptr, nullptr, render, nullptr, 0 };
}

// Both overloads take the count from the list itself, a raw array or a NameList's pointer array,
// so nameCount always matches the list.
template <size_t Count>
constexpr ParameterFormat names(const char* const (&list)[Count])
{
    return { nullptr, nullptr, nullptr, list, Count };
}

template <size_t Count>
constexpr ParameterFormat names(const std::array<const char*, Count>& list)
{
    return { nullptr, nullptr, nullptr, list.data(), Count };
}

// These bind the digit count so that a one-argument function can fill a format entry.
std::string padded1(std::int16_t v) { return F::zeroPadded(v, 1); }
std::string padded2(std::int16_t v) { return F::zeroPadded(v, 2); }
std::string padded3(std::int16_t v) { return F::zeroPadded(v, 3); }
std::string padded5(std::int16_t v) { return F::zeroPadded(v, 5); }
} // namespace

// Entry 0 has neither formatter nor names. Each entry's position is its format id, so inserting
// one shifts every id the descriptor tables use.
const std::array<ParameterFormat, 25> ParameterFormatTable { {
    { nullptr, nullptr, nullptr, nullptr, 0 },     // 0
    formatter(padded2),                            // 1
    formatter(padded2),                            // 2
    formatter(padded3),                            // 3
    formatter(padded3),                            // 4
    formatter(padded5),                            // 5
    formatter(padded1),                            // 6
    formatter(padded1),                            // 7
    formatter(padded2),                            // 8
    formatter(F::signedPadded),                    // 9
    formatter(F::signedPadded),                    // 10
    formatter(F::signedPadded),                    // 11
    formatter(F::signedPadded),                    // 12
    formatter(padded3),                            // 13
    { F::plusOne, F::minusOne, padded3, nullptr, 0 }, // 14
    formatter(F::character),                       // 15
    names(disableEnableNames),                     // 16
    names(categoryNames),                          // 17
    names(voiceModeNames),                         // 18
    formatter(F::midiChannel),                     // 19
    formatter(F::noteName),                        // 20
    formatter(F::waveName),                        // 21
    names(sliderAssignNames.pointers),             // 22
    names(scaleSetNames.pointers),                 // 23
    formatter(F::onOff),                           // 24
} };
