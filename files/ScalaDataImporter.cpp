#include "files/ScalaDataImporter.h"

#include "data/TuningKind.h"
#include "files/FileResultCodes.h"
#include "files/ScalaTextReader.h"
#include "files/ScalaTuningTarget.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace x52718_file
{
int ScalaDataImporter::noteCount = 0;
std::array<float, ScalaDataImporter::maxPitches> ScalaDataImporter::pitches {};
int ScalaDataImporter::mapSize = 0;
juce::uint8 ScalaDataImporter::firstNote = 0;
juce::uint8 ScalaDataImporter::lastNote = 0;
juce::uint8 ScalaDataImporter::middleNote = 0;
int ScalaDataImporter::referenceNote = 0;
float ScalaDataImporter::referenceFrequency = 0.0f;
int ScalaDataImporter::formalOctaveDegree = 0;
std::array<int, ScalaDataImporter::mappingTableSize> ScalaDataImporter::mapping {};
float ScalaDataImporter::referenceOffset = 0.0f;
juce::String ScalaDataImporter::mapFileName;

namespace
{
// The results a Scala read can end with.
constexpr int readOk = FileReadError::NoError;
constexpr int cannotOpen = FileReadError::OpenFile;
constexpr int notAScale = FileReadError::FailedToImportScalaData;
constexpr int notAMap = FileReadError::FailedToImportMapData;

constexpr int int32Max = std::numeric_limits<std::int32_t>::max();
constexpr float ln2 = 0.6931472f;

// Scala files are a few kilobytes of text; one beyond this is no scale or map of ours to read.
constexpr size_t maxScalaFileBytes = 16 * 1024 * 1024;

// The whole file, when it is a regular file within the cap: readOk; tooLargeCode for one beyond
// the cap; cannotOpen for anything else.
int readScalaFile(const juce::File& file, juce::MemoryBlock& bytes, int tooLargeCode)
{
    switch (platform::readRegularFile(file, maxScalaFileBytes, bytes))
    {
        case platform::FileRead::read: return readOk;
        case platform::FileRead::tooLarge: return tooLargeCode;
        case platform::FileRead::notReadable: break;
    }
    return cannotOpen;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// value * 10 + digit, refused when the result would pass limit.
bool accumulate(int& value, char digit, int limit)
{
    const int d = digit - '0';
    if (value > (limit - d) / 10)
        return false;
    value = value * 10 + d;
    return true;
}

// Drops what is left of a line once a value has ended on it, unless the character that ended
// the value was the line end itself.
void finishLine(ScalaTextReader& in, char terminator)
{
    if (terminator != '\n' && terminator != 0)
        in.discardLine();
}

float semitonesOfRatio(float ratio) { return std::log(ratio) / ln2 * 12.0f; }

struct ParsedScale
{
    int count = 0;
    int held = 0;
    std::array<float, ScalaDataImporter::maxPitches> pitches {};
};

// One pitch line. Returns notAScale for a malformed value, readOk otherwise; stored is false
// when the file ended before any digit.
int parsePitch(ScalaTextReader& in, float& pitch, bool& stored, bool& endOfFile)
{
    float v = 0.0f;
    float f = 0.1f;
    int numerator = 0;
    int denominator = 0;
    bool minus = false, point = false, slash = false, digits = false, denominatorDigits = false;
    stored = false;
    endOfFile = false;

    for (;;)
    {
        const char c = in.next();
        if (c == 0)
        {
            endOfFile = true;
            if (! digits)
                return readOk;
            break;
        }
        if (c == ' ')
        {
            // Blanks inside a value are skipped: before it, around its slash ("3 / 2") and before
            // its denominator. Once it is whole, the rest of its line is not part of it.
            if (! digits || (slash && ! denominatorDigits))
                continue;
            char after = in.next();
            while (after == ' ')
                after = in.next();
            if (after == '/' && ! slash && ! point)
            {
                slash = true;
                continue;
            }
            finishLine(in, after);
            endOfFile = after == 0;
            break;
        }
        if (c == '-')
        {
            if (minus || digits || point || slash)
                return notAScale;
            minus = true;
            continue;
        }
        if (c == '!')
        {
            in.discardLine();
            if (digits)
                break;
            continue;
        }
        if (isDigit(c))
        {
            if (slash)
            {
                if (! accumulate(denominator, c, int32Max))
                    return notAScale;
                denominatorDigits = true;
            }
            else if (point)
            {
                v += static_cast<float>(c - '0') * f;
                f /= 10.0f;
            }
            else
            {
                if (! accumulate(numerator, c, int32Max))
                    return notAScale;
                v = v * 10.0f + static_cast<float>(c - '0');
            }
            digits = true;
            continue;
        }
        if (c == '.')
        {
            if (point || slash)
                return notAScale;
            point = true;
            continue;
        }
        if (c == '/')
        {
            if (slash || point)
                return notAScale;
            slash = true;
            continue;
        }
        if (digits)
        {
            finishLine(in, c);
            break;
        }
    }

    if (slash)
    {
        const float ratio = denominator == 0 ? static_cast<float>(numerator)
                                             : static_cast<float>(numerator) / static_cast<float>(denominator);
        pitch = semitonesOfRatio(ratio);
    }
    else if (point)
        pitch = v / 100.0f;
    else
        pitch = semitonesOfRatio(v);

    if (minus)
        pitch = -pitch;
    // A ratio of 0 gives no pitch at all.
    if (! std::isfinite(pitch))
        return notAScale;
    stored = true;
    return readOk;
}

int parseScale(juce::InputStream& source, ParsedScale& scale)
{
    ScalaTextReader in(source);

    // Comment lines, then the description line (not used).
    char c = in.next();
    while (c == '!')
    {
        in.discardLine();
        c = in.next();
    }
    if (c == 0)
        return notAScale;
    finishLine(in, c);

    // The note count.
    int count = 0;
    for (bool digits = false;;)
    {
        c = in.next();
        if (c == ' ')
            continue;
        if (c == 0)
            return notAScale;
        if (isDigit(c))
        {
            if (! accumulate(count, c, int32Max))
                return notAScale;
            digits = true;
            continue;
        }
        finishLine(in, c);
        if (digits)
            break;
    }

    scale.count = count;
    const int wanted = std::min(count, ScalaDataImporter::maxPitches);
    while (scale.held < wanted)
    {
        float pitch = 0.0f;
        bool stored = false, endOfFile = false;
        if (const int code = parsePitch(in, pitch, stored, endOfFile); code != readOk)
            return code;
        if (stored)
            scale.pitches[static_cast<size_t>(scale.held++)] = pitch;
        if (endOfFile)
            break;
    }
    return scale.held < wanted ? notAScale : readOk;
}

struct ParsedMap
{
    int size = 0;
    int first = 0;
    int last = 0;
    int middle = 0;
    int referenceNote = 0;
    float referenceFrequency = 0.0f;
    int degree = 0;
    std::array<int, ScalaDataImporter::mappingTableSize> mapping {};
    float referenceOffset = 0.0f;
};

// A whole-number field of a keyboard map; false when the file ends first or the number does
// not fit its field.
bool parseWholeNumber(ScalaTextReader& in, int limit, bool signAllowed, int& result)
{
    int value = 0;
    bool digits = false, minus = false;
    for (;;)
    {
        const char c = in.next();
        if (c == ' ')
            continue;
        if (c == 0)
            return false;
        if (isDigit(c))
        {
            if (! accumulate(value, c, limit))
                return false;
            digits = true;
            continue;
        }
        if (c == '-' && signAllowed)
        {
            minus = true;
            continue;
        }
        finishLine(in, c);
        if (digits)
            break;
    }
    result = minus ? -value : value;
    return true;
}

bool parseFrequency(ScalaTextReader& in, float& result)
{
    float v = 0.0f;
    float f = 0.1f;
    bool point = false, digits = false;
    for (;;)
    {
        const char c = in.next();
        if (c == ' ')
            continue;
        if (c == 0)
            return false;
        if (c == '!')
        {
            in.discardLine();
            if (digits)
                break;
            continue;
        }
        if (isDigit(c))
        {
            if (point)
            {
                v += static_cast<float>(c - '0') * f;
                f /= 10.0f;
            }
            else
                v = v * 10.0f + static_cast<float>(c - '0');
            digits = true;
            continue;
        }
        if (c == '.')
        {
            if (point)
                return false;
            point = true;
            continue;
        }
        if (digits)
        {
            finishLine(in, c);
            break;
        }
    }
    result = v;
    return true;
}

// The mapping entries: each a scale degree, or "x" for an unmapped key (which stores nothing,
// so such a map comes up short of its size).
bool parseMappingEntries(ScalaTextReader& in, ParsedMap& map)
{
    if (map.size <= 0)
    {
        map.mapping[0] = 0;
        return true;
    }

    const int wanted = std::min(map.size, ScalaDataImporter::mappingTableSize);
    int stored = 0;
    for (int k = 0; k < wanted && ! in.atEnd(); ++k)
    {
        int value = 0;
        bool digits = false;
        for (;;)
        {
            const char c = in.next();
            if (c == ' ')
                continue;
            if (isDigit(c))
            {
                if (! accumulate(value, c, int32Max))
                    return false;
                digits = true;
                continue;
            }
            if (c == 'x' || c == 'X')
            {
                in.discardLine();
                break;
            }
            if (c == '!')
            {
                in.discardLine();
                if (digits)
                    break;
                continue;
            }
            if (c == 0)
                break;
            if (digits)
            {
                finishLine(in, c);
                break;
            }
        }
        if (digits)
        {
            map.mapping[static_cast<size_t>(k)] = value;
            ++stored;
        }
    }
    return stored >= wanted;
}

int parseMap(juce::InputStream& source, ParsedMap& map)
{
    ScalaTextReader in(source);

    // Map sizes beyond the mapping table are refused rather than read past it.
    if (! parseWholeNumber(in, int32Max, false, map.size) || map.size > ScalaDataImporter::mappingTableSize
        || ! parseWholeNumber(in, 255, false, map.first) || ! parseWholeNumber(in, 255, false, map.last)
        || ! parseWholeNumber(in, 255, false, map.middle)
        || ! parseWholeNumber(in, int32Max, true, map.referenceNote)
        || ! parseFrequency(in, map.referenceFrequency) || ! parseWholeNumber(in, int32Max, false, map.degree)
        || ! parseMappingEntries(in, map))
        return notAMap;

    // The reference pitch's distance in semitones from a 440 Hz tuning of note 69. A reference
    // frequency of 0 gives no distance at all.
    const auto noteDistance = static_cast<float>(69 - static_cast<std::int64_t>(map.referenceNote));
    map.referenceOffset = noteDistance + std::log10(map.referenceFrequency / 440.0f) * 12.0f / 0.30103f;
    if (! std::isfinite(map.referenceOffset))
        return notAMap;
    return readOk;
}

// ---------------------------------------------------------------------------------------------
// Laying a scale out into tuning entries.

struct TuningLayout
{
    std::array<juce::uint8, 128 * 3> bytes {};
    std::array<juce::uint8, 128> negativeCent {};
};

// The three bytes of an entry: whole semitones (7 bits; an octave's as two's complement), then
// the high and low 7 bits of the 14-bit fraction. Fractions below half a semitone are shown as
// negative cents below the next note.
void writeEntry(int semitone, int fine, juce::uint8* entry, juce::uint8& negativeCent)
{
    entry[0] = static_cast<juce::uint8>(semitone & 0x7F);
    entry[1] = static_cast<juce::uint8>((fine >> 7) & 0x7F);
    entry[2] = static_cast<juce::uint8>(fine & 0x7F);
    negativeCent = fine < 8192 ? 1 : 0;
}

void encodeScaleEntry(float x, juce::uint8* entry, juce::uint8& negativeCent)
{
    if (x < 0.0f)
        x = 0.0f;
    else if (x >= 127.5f)
        x = 127.49f;
    const int semitone = static_cast<int>(x);
    int fine = static_cast<int>((x - static_cast<float>(semitone)) * 16384.0f);
    if (semitone == 127 && fine == 16383)
        fine = 16382;
    writeEntry(semitone, fine, entry, negativeCent);
}

void encodeOctaveEntry(float x, juce::uint8* entry, juce::uint8& negativeCent)
{
    if (x < -12.5f)
        x = -12.5f;
    else if (x >= 23.5f)
        x = 23.49f;
    int semitone = static_cast<int>(x);
    int fine = static_cast<int>((x - static_cast<float>(semitone)) * 16384.0f);
    if (x < 0.0f && fine != 0)
    {
        semitone -= 1;
        fine += 16384;
    }
    writeEntry(semitone, fine, entry, negativeCent);
}

void clearEntry(juce::uint8* entry, juce::uint8& negativeCent)
{
    entry[0] = entry[1] = entry[2] = 0;
    negativeCent = 1;
}

int floorDiv(int a, int b) { return a / b - ((a % b != 0 && ((a < 0) != (b < 0))) ? 1 : 0); }
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

// The pitch of the scale's degree (0 is the first note); false when the scale does not hold it.
bool pitchOfDegree(const ParsedScale& scale, int degree, float& pitch)
{
    if (degree == 0)
    {
        pitch = 0.0f;
        return true;
    }
    if (degree < 0 || degree > scale.held)
        return false;
    pitch = scale.pitches[static_cast<size_t>(degree - 1)];
    return true;
}

// Note or pitch class `position` (>= 0) of a layout without a map: the scale repeats every
// count notes, shifted by its last pitch (the period).
bool pitchWithoutMap(const ParsedScale& scale, int position, float& pitch)
{
    const int periods = position / scale.count;
    float period = 0.0f, p = 0.0f;
    if (periods != 0 && ! pitchOfDegree(scale, scale.count, period))
        return false;
    if (! pitchOfDegree(scale, position % scale.count, p))
        return false;
    pitch = static_cast<float>(periods) * period + p;
    return true;
}

// Through the map: position j (may be negative: positions below the pattern use floored
// division) takes mapping entry j mod m and j div m periods. A degree the scale does not have,
// or a pitch beyond the ones held, makes the layout fail.
bool pitchThroughMap(const ParsedScale& scale, int j, float& pitch)
{
    const int m = ScalaDataImporter::mapSize;
    const int periods = floorDiv(j, m);
    const int degree = ScalaDataImporter::mapping[static_cast<size_t>(floorMod(j, m))];
    if (degree >= scale.count)
        return false;
    float period = 0.0f, p = 0.0f;
    if (periods != 0 && ! pitchOfDegree(scale, scale.count, period))
        return false;
    if (! pitchOfDegree(scale, degree, p))
        return false;
    pitch = static_cast<float>(periods) * period + ScalaDataImporter::referenceOffset + p;
    return std::isfinite(pitch);
}

// The scale laid out into entryCount entries (the notes of a scale, the pitch classes of an
// octave), each encoded by encode. Through the map, entry i takes map position
// i - middleNote + 60; a scale's entries are keys, and those outside the map's key range are
// cleared (an octave's pitch classes are no keys).
template <int entryCount, bool keyRangeApplies, void (*encode)(float, juce::uint8*, juce::uint8&)>
bool layOut(const ParsedScale& scale, bool throughMap, TuningLayout& layout)
{
    for (int i = 0; i < entryCount; ++i)
    {
        auto* entry = layout.bytes.data() + i * 3;
        auto& flag = layout.negativeCent[static_cast<size_t>(i)];
        float pitch = 0.0f;
        if (throughMap)
        {
            if (keyRangeApplies && (i < ScalaDataImporter::firstNote || i > ScalaDataImporter::lastNote))
            {
                clearEntry(entry, flag);
                continue;
            }
            if (! pitchThroughMap(scale, i - ScalaDataImporter::middleNote + 60, pitch))
                return false;
        }
        else if (scale.count <= 0)
        {
            clearEntry(entry, flag);
            continue;
        }
        else if (! pitchWithoutMap(scale, i, pitch))
            return false;
        encode(pitch, entry, flag);
    }
    return true;
}

bool layOutScale(const ParsedScale& scale, bool throughMap, TuningLayout& layout)
{
    return layOut<128, true, encodeScaleEntry>(scale, throughMap, layout);
}

bool layOutOctave(const ParsedScale& scale, bool throughMap, TuningLayout& layout)
{
    return layOut<12, false, encodeOctaveEntry>(scale, throughMap, layout);
}
} // namespace

ScalaDataImporter::ScalaDataImporter() : file::FileReader(nullptr) {}

int ScalaDataImporter::read(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const int code = readScalaFile(file, bytes, notAScale); code != readOk)
        return code;
    juce::MemoryInputStream stream(bytes, false);
    return readScale(stream);
}

int ScalaDataImporter::readScale(juce::InputStream& source)
{
    ParsedScale scale;
    if (const int code = parseScale(source, scale); code != readOk)
        return code;

    // Without a target (the application sets one at start) there is nothing to import into.
    auto* target = ScalaTuningTarget::get();
    jassert(target != nullptr);
    if (target == nullptr)
        return notAScale;

    const int slot = target->selectedTuningSlot();
    const bool octave = x52718_data::isOctaveSlot(slot);
    bool throughMap = mapSize != 0;
    // A map whose period is not this scale's does not fit it: it is dropped.
    bool dropMap = throughMap && formalOctaveDegree != scale.count;
    if (dropMap)
        throughMap = false;

    TuningLayout layout;
    if (! (octave ? layOutOctave(scale, throughMap, layout) : layOutScale(scale, throughMap, layout)))
        return notAScale;

    noteCount = scale.count;
    pitches = scale.pitches;
    if (dropMap)
        resetKeyboardMapping();
    target->storeImportedTuning(static_cast<juce::uint8>(slot), layout.bytes.data(), layout.negativeCent.data());
    return readOk;
}

int ScalaDataImporter::importKeyboardMapping(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const int code = readScalaFile(file, bytes, notAMap); code != readOk)
        return code;
    juce::MemoryInputStream stream(bytes, false);
    return readKeyboardMapping(stream, file.getFileName());
}

int ScalaDataImporter::readKeyboardMapping(juce::InputStream& source, const juce::String& fileName)
{
    ParsedMap map;
    map.mapping = mapping;
    if (const int code = parseMap(source, map); code != readOk)
        return code;

    mapSize = map.size;
    firstNote = static_cast<juce::uint8>(map.first);
    lastNote = static_cast<juce::uint8>(map.last);
    middleNote = static_cast<juce::uint8>(map.middle);
    referenceNote = map.referenceNote;
    referenceFrequency = map.referenceFrequency;
    formalOctaveDegree = map.degree;
    mapping = map.mapping;
    referenceOffset = map.referenceOffset;
    mapFileName = fileName;
    return readOk;
}

void ScalaDataImporter::resetKeyboardMapping()
{
    mapSize = 0;
    firstNote = 0;
    lastNote = 127;
    middleNote = 60;
    referenceNote = 69;
    referenceFrequency = 440.0f;
    formalOctaveDegree = 12;
    referenceOffset = 0.0f;
    for (int i = 0; i < 128; ++i)
        mapping[static_cast<size_t>(i)] = i;
    mapFileName.clear();
}
} // namespace x52718_file
