/*
 * Builds repeatable sample records from seeds. Each maker seeds juce::Random with its own offset:
 * +1000 for programs, +2000 for scales and +3000 for octaves, so each kind draws a different byte
 * stream. The texts mix non-ASCII characters, quotes, ampersands, angle brackets and newlines.
 * sampleLibrary and samplePreset are built from the single-record makers. The same* functions
 * compare the fields that a save and load must keep.
 */
#include "tests/support/RecordSamples.h"

namespace files_test
{
namespace
{
// The byte count is taken from the record's own binary, so the sample fits the record's fixed
// size. nextInt(128) keeps tuning bytes in 0..127, while program bytes span 0..255.
template <typename Record>
void fillTuning(Record& record, int seed)
{
    juce::Random random(seed);
    juce::MemoryBlock bytes(record.binary.size());
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) random.nextInt(128);
    record.setBinary(bytes);
    record.information.programmer = "Tuner " + juce::String(seed);
    // A newline, an ampersand and angle brackets, plus the seed, so that each tuning's comment is
    // distinct.
    record.information.comment = juce::String(juce::CharPointer_UTF8("Just \xe2\x99\xaf & <pure>\nline ")) + juce::String(seed);
}
} // namespace

x52718_data::ProgramData sampleProgram(int seed)
{
    juce::Random random(seed + 1000);
    x52718_data::ProgramData program;
    juce::MemoryBlock bytes(program.binary.size());
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) random.nextInt(256);
    program.setBinary(bytes);
    program.setProgramName(("Patch " + juce::String(seed)).toStdString());
    // The seed is appended so that every program in a library has its own programmer and comment.
    program.information.programmer = juce::String(juce::CharPointer_UTF8("M\xc3\xbcller ")) + juce::String(seed);
    program.information.comment = "Comment \"" + juce::String(seed) + "\" <b>&amp;</b>";
    return program;
}

x52718_data::TuneScaleData sampleScale(int seed)
{
    x52718_data::TuneScaleData scale;
    fillTuning(scale, seed + 2000);
    return scale;
}

x52718_data::TuneOctData sampleOctave(int seed)
{
    x52718_data::TuneOctData octave;
    fillTuning(octave, seed + 3000);
    return octave;
}

x52718_data::LibraryData sampleLibrary()
{
    x52718_data::LibraryData library;
    for (int i = 0; i < x52718_data::LibraryData::programCount; ++i)
        library.programData[(size_t) i] = sampleProgram(i);
    // A fixed list of numbers, one of them negative.
    library.favoriteData.programNumbers = { 199, 1, 2, 3, -4, 150, 42, 7 };
    for (int i = 0; i < x52718_data::LibraryData::tuneScaleCount; ++i)
        library.tuneScaleData[(size_t) i] = x52718_data::TuneScaleData(sampleScale(i));
    for (int i = 0; i < x52718_data::LibraryData::tuneOctCount; ++i)
        library.tuneOctData[(size_t) i] = x52718_data::TuneOctData(sampleOctave(i));
    // Tuning assignment leaves texts behind; give the library's tunings theirs explicitly.
    for (int i = 0; i < x52718_data::LibraryData::tuneScaleCount; ++i)
        library.tuneScaleData[(size_t) i].information = sampleScale(i).information;
    for (int i = 0; i < x52718_data::LibraryData::tuneOctCount; ++i)
        library.tuneOctData[(size_t) i].information = sampleOctave(i).information;
    return library;
}

x52718_data::PresetData samplePreset(const juce::String& dataId)
{
    x52718_data::PresetData preset;
    for (int i = 0; i < x52718_data::PresetData::programCount; ++i)
        preset.programData[(size_t) i] = sampleProgram(500 + i);
    auto& info = preset.information;
    info.DataID = dataId;
    info.Name = "Factory Set";
    info.Author = "VELK";
    info.Copyright = "(c) 2013 VELK";
    info.Date = "2013-01-01";
    info.Prefix = "F";
    info.Version = -3;
    info.NumOfProg = 100;
    return preset;
}

// Compares the binary, the md5 and both information texts; other members are not compared.
bool sameProgram(const x52718_data::ProgramData& a, const x52718_data::ProgramData& b)
{
    return a.binary == b.binary && a.md5 == b.md5 && a.information.programmer == b.information.programmer
        && a.information.comment == b.information.comment;
}

// Compares all eight information fields that samplePreset sets.
bool sameInformation(const x52718_data::PresetInformation& a, const x52718_data::PresetInformation& b)
{
    return a.DataID == b.DataID && a.Name == b.Name && a.Author == b.Author && a.Copyright == b.Copyright
        && a.Date == b.Date && a.Prefix == b.Prefix && a.Version == b.Version && a.NumOfProg == b.NumOfProg;
}
} // namespace files_test
