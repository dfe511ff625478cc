/*
 * Checks the scale reader on fixture files and on inline texts, covering notations, line-end
 * styles, clamping at the entry range, the 512-pitch limit, refused input, unopenable files and
 * undo. The typed suite runs its tests once for an octave target and once for a scale target, and
 * the selected slot picks which library record receives the import. Expected entries come from
 * pitch lists in semitones, and repeatingPitch extends such a list over every key.
 */
#include "tests/app/ScalaTestSupport.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/DataEditStatus.h"
#include "files/FileResultCodes.h"
#include "files/ScalaDataImporter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

using namespace scala_test;
using x52718_file::ScalaDataImporter;

namespace
{
// Turns cents into semitones, for example 701.955 into 7.01955.
double cents(double value) { return value / 100.0; }

// The pitch of note i of a scale laid out without a map: the pattern repeats every
// pitches.size() notes, shifted by its last pitch.
double repeatingPitch(const std::vector<double>& pitches, int i)
{
    // Example: for pitches {2, 4, 12} and i = 4, periods is 1 and degree is 1, which gives 12 + 2
    // = 14. For i = 3, degree is 0, which gives exactly 12.
    const int n = static_cast<int>(pitches.size());
    const int periods = i / n, degree = i % n;
    return periods * pitches.back() + (degree == 0 ? 0.0 : pitches[static_cast<size_t>(degree - 1)]);
}

std::string scaleWithPitchLines(const std::string& count, const std::string& lines)
{
    // Builds a comment line, an empty comment, the description, the count with a leading space and
    // another comment, then the caller's pitch lines.
    return "! test\n!\ndescription\n " + count + "\n!\n" + lines;
}

template <typename T>
class ScalaImportOfBothKinds : public ScalaImportTest
{
};
TYPED_TEST_SUITE(ScalaImportOfBothKinds, BothKinds, KindNames);
} // namespace

TYPED_TEST(ScalaImportOfBothKinds, EqualTemperamentWithCrLfGivesExactlyEqualTemperament)
{
    using T = TypeParam;
    for (int n : { 0, 3 })
    {
        SCOPED_TRACE(n);
        this->selectSlot(T::tuningSlot(n));
        // Each entry is three bytes, and entry i must hold exactly i semitones: note byte i and
        // both fine bytes zero.
        ASSERT_EQ(this->importScale("equal12_crlf.scl"), 0);
        const auto entries = T::library(n);
        for (int i = 0; i < T::entries; ++i)
        {
            EXPECT_EQ(entries[static_cast<size_t>(i * 3)], i);
            EXPECT_EQ(entries[static_cast<size_t>(i * 3 + 1)], 0);
            EXPECT_EQ(entries[static_cast<size_t>(i * 3 + 2)], 0);
        }
        EXPECT_EQ(ScalaDataImporter::noteCount, 12);
    }
}

// Comment lines, a byte-order mark, Latin-1 bytes in the description, ratios and cents mixed,
// text after the values, a blank line, negative cents, a trailing point and bare whole numbers.
TYPED_TEST(ScalaImportOfBothKinds, MixedNotationReadsTheSameInEveryLineEndStyle)
{
    using T = TypeParam;
    // The last value, 2/1, is the period, and cents(-100.0) gives a pitch below the scale's start.
    const std::vector<double> pitches { ratio(9, 8), cents(386.3137), ratio(4, 3), cents(701.955),
                                        cents(-100.0), cents(1200.0), ratio(3, 1), ratio(2, 1) };

    std::vector<juce::uint8> first;
    for (const char* name : { "mixed_lf.scl", "mixed_crlf.scl", "mixed_cr.scl" })
    {
        SCOPED_TRACE(name);
        this->selectSlot(T::tuningSlot(1));
        ASSERT_EQ(this->importScale(name), 0);
        const auto entries = T::library(1);
        expectEntries<T>(entries, [&](int i) { return repeatingPitch(pitches, i); });
        EXPECT_EQ(ScalaDataImporter::noteCount, 8);
        // The first file's bytes become the reference, and the CR and CRLF versions must match
        // them byte for byte.
        if (first.empty())
            first = entries;
        EXPECT_EQ(entries, first);
    }
}

TEST_F(ScalaImportTest, PitchNotations)
{
    struct Case
    {
        const char* line;
        double semitones;
    };
    // Bare whole numbers are ratios, so " 2" is 2/1 or 12 semitones. Numbers with a point are
    // cents, so " 0.5" is 0.005 semitones.
    const Case cases[] = {
        { " 3/2", ratio(3, 2) },
        { " 701.955", 7.01955 },
        { " 2", 12.0 },
        { "3", ratio(3, 1) },
        { " -100.0", -1.0 },
        { " 1200.", 12.0 },
        { " -3/2", -ratio(3, 2) },
        { " 5/4 just major third", ratio(5, 4) },
        { "  700.0   ! fifth", 7.0 },
        { "\t7/4", ratio(7, 4) },
        { " 0.5", 0.005 },
        { " 1162261467/1073741824", ratio(1162261467.0, 1073741824.0) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        selectSlot(0);
        // A two-note scale: pitch class 1 is the value, pitch class 2 the period above nothing.
        ASSERT_EQ(importScaleText(scaleWithPitchLines("2", std::string(c.line) + "\n 2/1\n")), 0);
        EXPECT_NEAR(ScalaDataImporter::pitches[0], c.semitones, 1e-4);
        // The second octave entry, at bytes 3 to 5, holds pitch class 1, that is the value,
        // clamped to the octave range.
        EXPECT_NEAR(octaveEntryPitch(libraryOctave(0).data() + 3), std::clamp(c.semitones, -12.5, 23.49),
                    entryTolerance);
    }
}

// Each line end ends one line: no line after a count or an empty description is lost, with
// or without comment lines between them.
TEST_F(ScalaImportTest, EveryLineEndStyleEndsOneLine)
{
    for (const char* eol : { "\n", "\r\n", "\r" })
    {
        for (const std::string& description : { std::string("plain"), std::string() })
        {
            // Labels the case from the terminator: LF if it starts with a newline, otherwise CR LF
            // if it has a second character, otherwise CR.
            SCOPED_TRACE(testing::Message() << (eol[0] == '\n' ? "LF" : eol[1] ? "CR LF" : "CR")
                                            << (description.empty() ? ", empty description" : ""));
            // There is no leading comment, so the first line is the description even when it is
            // empty.
            const std::string text = description + eol + "2" + eol + "150.0" + eol + "2/1" + eol;
            selectSlot(0);
            ASSERT_EQ(importScaleText(text), 0);
            EXPECT_EQ(ScalaDataImporter::noteCount, 2);
            EXPECT_FLOAT_EQ(ScalaDataImporter::pitches[0], 1.5f);
            EXPECT_FLOAT_EQ(ScalaDataImporter::pitches[1], 12.0f);
        }
    }
}

TEST_F(ScalaImportTest, PitchesBeyondTheEntryRangeAreClamped)
{
    // One-note scales: note or pitch class k lies k periods up.
    selectSlot(6);
    // 12760 cents is 127.6 semitones per period, so entry 1 and every higher entry exceed the
    // scale range.
    ASSERT_EQ(importScaleText(scaleWithPitchLines("1", " 12760.0\n")), 0);
    auto scale = libraryScale(0);
    EXPECT_EQ(std::vector<int>(scale.begin(), scale.begin() + 6), (std::vector<int> { 0, 0, 0, 127, 62, 92 }))
        << "127.6 semitones is stored as 127.49: semitone 127, fine 8028";
    // Byte 381 is the note byte of entry 127, which is 127 × 3.
    EXPECT_EQ(scale[383 - 2], 127);

    // With a falling period every entry would be at or below zero, so all 384 bytes end up zero.
    ASSERT_EQ(importScaleText(scaleWithPitchLines("1", " -100.0\n")), 0);
    scale = libraryScale(0);
    EXPECT_TRUE(std::all_of(scale.begin(), scale.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(x52718_data::CurrentTuneScaleData::getInstance()->negativeCent[5], 1);

    selectSlot(1);
    // Worked example for the bytes below: entry 1 is -0.5, stored as 0x7F (note -1) plus fine 0x40
    // × 128 / 16384 = 0.5. Entry 3 is -1.5, stored as 0x7E (note -2) plus 0.5.
    ASSERT_EQ(importScaleText(scaleWithPitchLines("1", " -50.0\n")), 0);
    auto octave = libraryOctave(1);
    EXPECT_EQ(std::vector<int>(octave.begin(), octave.begin() + 12),
              (std::vector<int> { 0, 0, 0, 0x7F, 0x40, 0x00, 0x7F, 0x00, 0x00, 0x7E, 0x40, 0x00 }));
    const auto& flags = x52718_data::CurrentTuneOctData::getInstance()->negativeCent;
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 1);

    // 30 semitones per period, so entry 1 and entry 11, at bytes 33 to 35, are both clamped to
    // 23.49.
    ASSERT_EQ(importScaleText(scaleWithPitchLines("1", " 3000.0\n")), 0);
    octave = libraryOctave(1);
    EXPECT_EQ(octave[3], 23);
    EXPECT_NEAR(octaveEntryPitch(octave.data() + 3), 23.49, entryTolerance);
    EXPECT_NEAR(octaveEntryPitch(octave.data() + 33), 23.49, entryTolerance);
}

TEST_F(ScalaImportTest, OnlyTheFirst512PitchesAreRead)
{
    // 600 notes of 10 cents each; what follows the 512th value is never read, so even
    // malformed lines there do not matter.
    std::string lines;
    for (int k = 1; k <= 600; ++k)
        lines += k <= 512 ? " " + std::to_string(k * 10) + ".0\n" : " 1.2.3\n";
    selectSlot(10);
    ASSERT_EQ(importScaleText(scaleWithPitchLines("600", lines)), 0);
    // The count reports what the file declares, not how many pitches were read.
    EXPECT_EQ(ScalaDataImporter::noteCount, 600);
    // The 512th value is 5120 cents, which is 51.2 semitones.
    EXPECT_NEAR(ScalaDataImporter::pitches[511], 51.2, 1e-4);
    // More notes than keys: no period enters, note i is pitch i.
    expectEntries<Scale>(Scale::library(4), [](int i) { return i * 0.1; });
}

TEST_F(ScalaImportTest, LongRatiosWithinTheirFieldsImport)
{
    selectSlot(6);
    ASSERT_EQ(importScale("pythagorean_long.scl"), 0);
    const std::vector<double> pitches { ratio(1162261467.0, 1073741824.0), ratio(2187, 2048), 12.0 };
    expectEntries<Scale>(Scale::library(0), [&](int i) { return repeatingPitch(pitches, i); });
}

TEST_F(ScalaImportTest, UnusableScalesAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    // Places the value as the first pitch of a two-note scale with period 2/1.
    const auto withValue = [](const std::string& value) { return scaleWithPitchLines("2", " " + value + "\n 2/1\n"); };
    const Case cases[] = {
        { "two points", withValue("1.2.3") },
        { "point after slash", withValue("3/2.5") },
        { "slash after point", withValue("1.5/2") },
        { "minus after a digit", withValue("100-") },
        { "two minus signs", withValue("--100") },
        { "ratio of zero", withValue("0/5") },
        { "whole number zero", withValue("0") },
        { "numerator beyond 32 bits", withValue("3000000000/2") },
        { "denominator beyond 32 bits", withValue("3/99999999999") },
        { "cents beyond 32 bits", withValue("3000000000.0") },
        { "count beyond 32 bits", scaleWithPitchLines("99999999999", " 100.0\n") },
        { "count with missing pitches", scaleWithPitchLines("5", " 240.0\n 480.0\n 720.0\n 960.0\n") },
        { "no count", "! only\ndescription\n" },
        { "comments only", "! one\n! two\n" },
        { "empty file", "" },
    };

    selectSlot(8);
    // Loads a known seven-note scale into slot 8, then clears the undo history and the edited
    // flag, so any change by a refused import would show.
    ASSERT_EQ(importScale("diatonic7.scl"), 0);
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    application::DataEditStatus::getInstance()->setEdited(false);
    const auto before = libraryScale(2);
    const auto pitchesBefore = ScalaDataImporter::pitches;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(importScaleText(c.text), FileReadError::FailedToImportScalaData);
        EXPECT_EQ(libraryScale(2), before);
        // Still the 7 of the earlier import.
        EXPECT_EQ(ScalaDataImporter::noteCount, 7);
        EXPECT_EQ(ScalaDataImporter::pitches, pitchesBefore);
        EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
        EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    }

    // The same refusal, reached through fixture files instead of text.
    EXPECT_EQ(importScale("short.scl"), FileReadError::FailedToImportScalaData);
    EXPECT_EQ(importScale("ratio_too_long.scl"), FileReadError::FailedToImportScalaData);
    EXPECT_EQ(libraryScale(2), before);
}

TEST_F(ScalaImportTest, UnopenableFilesGiveTheOpenCode)
{
    svtn_test::ScopedTempFolder folder;
    ScalaDataImporter importer;
    // Both a missing file and a folder count as unopenable.
    EXPECT_EQ(importer.read(folder.file("missing.scl")), FileReadError::OpenFile);
    EXPECT_EQ(importer.read(folder.get()), FileReadError::OpenFile);
    EXPECT_EQ(ScalaDataImporter::importKeyboardMapping(folder.file("missing.kbm")), FileReadError::OpenFile);
}

TYPED_TEST(ScalaImportOfBothKinds, AnImportIsOneUndoableStepThatMarksTheLibraryEdited)
{
    using T = TypeParam;
    auto* undo = application::ApplicationUndoManager::getInstance();
    auto* edited = application::DataEditStatus::getInstance();

    undo->clearUndoHistory();
    edited->setEdited(false);
    this->selectSlot(T::tuningSlot(3));
    // The snapshot is taken after selecting the slot but before the import.
    const auto before = T::library(3);

    ASSERT_EQ(this->importScale("diatonic7.scl"), 0);
    const auto imported = T::library(3);
    EXPECT_NE(imported, before);
    EXPECT_TRUE(edited->isEdited());

    // A single undo restores the bytes and the edited flag, and canUndo being false afterwards
    // shows the import was exactly one step.
    ASSERT_TRUE(undo->undo());
    EXPECT_EQ(T::library(3), before);
    EXPECT_FALSE(edited->isEdited());
    EXPECT_FALSE(undo->canUndo());

    // Redo reapplies the same bytes and marks the library edited again.
    ASSERT_TRUE(undo->redo());
    EXPECT_EQ(T::library(3), imported);
    EXPECT_TRUE(edited->isEdited());
}
