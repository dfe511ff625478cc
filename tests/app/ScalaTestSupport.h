#pragma once

#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "tests/support/TestSupport.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace scala_test
{
// One fine step of an entry, plus the error of single-precision arithmetic.
constexpr double entryTolerance = 2.0 / 16384.0;

// The interval n/d in semitones.
double ratio(double n, double d);

juce::File fixtureFolder();
juce::File fixture(const juce::String& name);

// A pitch in semitones as a tuning entry of a scale (unsigned note byte) or an octave
// (two's-complement note byte) stands for it.
double scaleEntryPitch(const juce::uint8* entry);
double octaveEntryPitch(const juce::uint8* entry);

// The library's user scale or octave (0 to 5) as it is now.
std::array<juce::uint8, 384> libraryScale(int index);
std::array<juce::uint8, 36> libraryOctave(int index);

// A user tuning octave or scale as the import fills it.
template <typename Model>
struct Target
{
    static constexpr bool octave = std::is_same_v<Model, x52718_data::CurrentTuneOctData>;
    static constexpr int entries = octave ? 12 : 128;
    // The pitches an entry can hold.
    static constexpr double lowest = octave ? -12.5 : 0.0;
    static constexpr double highest = octave ? 23.49 : 127.49;

    // The tuning slot byte of user record n.
    static int tuningSlot(int n) { return octave ? n : n + 6; }

    static std::vector<juce::uint8> library(int n)
    {
        if constexpr (octave)
        {
            const auto bytes = libraryOctave(n);
            return { bytes.begin(), bytes.end() };
        }
        else
        {
            const auto bytes = libraryScale(n);
            return { bytes.begin(), bytes.end() };
        }
    }

    static double entryPitch(const juce::uint8* entry) { return octave ? octaveEntryPitch(entry) : scaleEntryPitch(entry); }
};
using Octave = Target<x52718_data::CurrentTuneOctData>;
using Scale = Target<x52718_data::CurrentTuneScaleData>;
using BothKinds = ::testing::Types<Octave, Scale>;
struct KindNames
{
    template <typename T>
    static std::string GetName(int) { return T::octave ? "Octave" : "Scale"; }
};

// Every entry of a tuning of T's kind holds expected(i), as far as an entry can hold it.
template <typename T>
void expectEntries(const std::vector<juce::uint8>& entries, const std::function<double(int)>& expected,
                   double tolerance = entryTolerance)
{
    for (int i = 0; i < T::entries; ++i)
    {
        const double want = std::clamp(expected(i), T::lowest, T::highest);
        EXPECT_NEAR(T::entryPitch(entries.data() + i * 3), want, tolerance) << "entry " << i;
    }
}

// Every test starts from a default library, an empty undo history, no keyboard map and the
// given tuning slot selected.
class ScalaImportTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void selectSlot(int slot);
    static int importScale(const juce::String& fixtureName);
    static int importScaleText(const std::string& text);
    static int importMap(const juce::String& fixtureName);
    static int importMapText(const std::string& text);
};
} // namespace scala_test
