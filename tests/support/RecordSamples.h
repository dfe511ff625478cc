/*
 * Declares seeded makers of sample program, tuning, library and preset records, plus
 * field-by-field comparisons for them. Equal seeds give equal records, because each maker seeds
 * juce::Random.
 */
#pragma once

#include "data/LibraryData.h"
#include "data/PresetData.h"

// Non-default records whose every field differs from the defaults and from each other.
namespace files_test
{
x52718_data::ProgramData sampleProgram(int seed);
x52718_data::TuneScaleData sampleScale(int seed);
x52718_data::TuneOctData sampleOctave(int seed);
x52718_data::LibraryData sampleLibrary();
x52718_data::PresetData samplePreset(const juce::String& dataId);

bool sameProgram(const x52718_data::ProgramData& a, const x52718_data::ProgramData& b);
// One template serves both TuneScaleData and TuneOctData, and compares the same four fields as
// sameProgram.
template <typename Tuning>
bool sameTuning(const Tuning& a, const Tuning& b)
{
    return a.binary == b.binary && a.md5 == b.md5 && a.information.programmer == b.information.programmer
        && a.information.comment == b.information.comment;
}
bool sameInformation(const x52718_data::PresetInformation& a, const x52718_data::PresetInformation& b);
} // namespace files_test
