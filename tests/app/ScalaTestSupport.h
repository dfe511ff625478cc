#pragma once

#include "tests/support/TestSupport.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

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
