/*
 * Checks which fields each record's copy constructor and copy assignment take from the source.
 * Each row builds a source and a target from different seeds, copies one into a result, and labels
 * every compared field as source, target, default or other through origin. The row builders join
 * those labels into one string per record type, and the test's table holds the expected string for
 * every copy and assignment. Library and preset rows check one chosen slot plus the spare members,
 * so their strings show how the container's own operators treat each nested record.
 */
#include "data/FavoriteData.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace x52718_data;

// What each copy constructor and assignment operator takes from its source, as one table:
// every field is reported as coming from the source, staying the target's, or being a fresh
// default.
namespace
{
// Source and target are credited only when they differ, so a field both seeds left equal cannot
// pass for a copied one. Such a field falls through to default when it also equals a fresh record.
// Example: with value "digest-S", source "digest-S" and target "digest-T" the result is source;
// had the result kept "digest-T" it would be target.
template <typename T>
std::string origin(const T& value, const T& source, const T& target, const T& fresh)
{
    if (value == source && ! (source == target))
        return "source";
    if (value == target && ! (source == target))
        return "target";
    if (value == fresh)
        return "default";
    // A value matching none of the three, such as a recomputed digest or texts mixed from both
    // sides, lands here; no expected row contains other, so it always fails.
    return "other";
}

// A program whose every field differs from another made with a different seed; the digest is
// deliberately stale so that a recomputation would show.
ProgramData program(const char* seed)
{
    ProgramData p;
    p.setProgramName(seed);
    p.md5 = juce::String("digest-") + seed;
    p.information.programmer = juce::String("programmer-") + seed;
    p.information.comment = juce::String("comment-") + seed;
    p.information.playListId = juce::String("list-") + seed;
    p.information.searchWord = juce::String("word-") + seed;
    return p;
}

template <typename Tuning>
Tuning tuning(const char* seed)
{
    Tuning t;
    // Only one byte of the binary is seeded, from the seed's first character, which is enough to
    // make the source's and target's binaries differ.
    t.binary[1] = static_cast<juce::uint8>(seed[0]);
    t.md5 = juce::String("digest-") + seed;
    t.information.programmer = juce::String("programmer-") + seed;
    t.information.comment = juce::String("comment-") + seed;
    return t;
}

// All four information texts are joined with bars and judged as one field; if some came from the
// source and some from the target, the joined text would match neither and show as other.
std::string programTexts(const ProgramData& p)
{
    return (p.information.programmer + "|" + p.information.comment + "|" + p.information.playListId + "|"
            + p.information.searchWord).toStdString();
}

template <typename Tuning>
std::string tuningTexts(const Tuning& t)
{
    return (t.information.programmer + "|" + t.information.comment).toStdString();
}

// The report always lists binary, md5 and texts in this order, which is the shape of the
// allFromSource, tuningAssigned and allFromTarget strings the test compares against.
template <typename Record>
std::string programFields(const Record& r, const Record& s, const Record& t, const Record& fresh)
{
    return "binary=" + origin(r.binary, s.binary, t.binary, fresh.binary) + " md5="
         + origin(r.md5, s.md5, t.md5, fresh.md5) + " texts="
         + origin(programTexts(r), programTexts(s), programTexts(t), programTexts(fresh));
}

// The same report for tunings, whose compared texts are only the programmer and the comment.
template <typename Tuning>
std::string tuningFields(const Tuning& r, const Tuning& s, const Tuning& t, const Tuning& fresh)
{
    return "binary=" + origin(r.binary, s.binary, t.binary, fresh.binary) + " md5="
         + origin(r.md5, s.md5, t.md5, fresh.md5) + " texts="
         + origin(tuningTexts(r), tuningTexts(s), tuningTexts(t), tuningTexts(fresh));
}

// An assignment row first copies the target into r, so the assignment overwrites a record that
// already holds target values; only then can origin report a field the assignment left alone as
// target.
template <typename Tuning>
std::string tuningRow(bool assign)
{
    const auto s = tuning<Tuning>("S");
    const auto t = tuning<Tuning>("T");
    if (! assign)
        return tuningFields(Tuning(s), s, t, Tuning());
    auto r = t;
    r = s;
    return tuningFields(r, s, t, Tuning());
}

// Seeds program slot 7, favourite slot 3, scale slot 5, octave slot 0 and each spare. Assigning a
// tuning keeps the target's texts, as the scale and octave assignment rows expect, so each stored
// tuning's information is assigned again to make the seeded texts land.
std::unique_ptr<LibraryData> library(const char* seed)
{
    auto l = std::make_unique<LibraryData>();
    l->programData[7] = program(seed);
    l->favoriteData.programNumbers[3] = seed[0];
    l->tuneScaleData[5] = tuning<TuneScaleData>(seed);
    l->tuneScaleData[5].information = tuning<TuneScaleData>(seed).information;
    l->tuneOctData[0] = tuning<TuneOctData>(seed);
    l->tuneOctData[0].information = tuning<TuneOctData>(seed).information;
    l->spareProgramData = program(seed);
    l->spareTuneScaleData = tuning<TuneScaleData>(seed);
    l->spareTuneScaleData.information = tuning<TuneScaleData>(seed).information;
    l->spareTuneOctData = tuning<TuneOctData>(seed);
    l->spareTuneOctData.information = tuning<TuneOctData>(seed).information;
    return l;
}

std::string libraryRow(bool assign)
{
    const auto s = library("S");
    const auto t = library("T");
    const auto fresh = std::make_unique<LibraryData>();
    // r starts as a copy of the target so the assignment case overwrites target values; in the
    // copy case r is replaced by a new copy of the source.
    auto r = std::make_unique<LibraryData>(*t);
    if (assign)
        *r = *s;
    else
        r = std::make_unique<LibraryData>(*s);

    // Each nested record is reported with the same helpers as its own row. The expected assignment
    // string has every spare as allFromTarget, so assigning a library leaves the spares as the
    // target had them.
    return "program[" + programFields(r->programData[7], s->programData[7], t->programData[7], fresh->programData[7])
         + "] favourites=" + origin(r->favoriteData.programNumbers, s->favoriteData.programNumbers,
                                    t->favoriteData.programNumbers, fresh->favoriteData.programNumbers)
         + " scale[" + tuningFields(r->tuneScaleData[5], s->tuneScaleData[5], t->tuneScaleData[5], fresh->tuneScaleData[5])
         + "] octave[" + tuningFields(r->tuneOctData[0], s->tuneOctData[0], t->tuneOctData[0], fresh->tuneOctData[0])
         + "] spareProgram[" + programFields(r->spareProgramData, s->spareProgramData, t->spareProgramData, fresh->spareProgramData)
         + "] spareScale[" + tuningFields(r->spareTuneScaleData, s->spareTuneScaleData, t->spareTuneScaleData, fresh->spareTuneScaleData)
         + "] spareOctave[" + tuningFields(r->spareTuneOctData, s->spareTuneOctData, t->spareTuneOctData, fresh->spareTuneOctData)
         + "]";
}

// Version and NumOfProg derive from number, so the source (1 and 2) and the target (2 and 3) also
// differ in these integers.
PresetInformation presetInformation(const char* seed, int number)
{
    PresetInformation i;
    i.DataID = juce::String("id-") + seed;
    i.Name = juce::String("name-") + seed;
    i.Author = juce::String("author-") + seed;
    i.Copyright = juce::String("copyright-") + seed;
    i.Date = juce::String("date-") + seed;
    i.Prefix = juce::String("prefix-") + seed;
    i.Version = number;
    i.NumOfProg = number + 1;
    return i;
}

// Every field is concatenated, the integers in decimal with a slash between them (version 1 and
// count 2 end in "1/2"), so one origin call covers the whole record.
std::string informationText(const PresetInformation& i)
{
    return (i.DataID + i.Name + i.Author + i.Copyright + i.Date + i.Prefix + juce::String(i.Version) + "/"
            + juce::String(i.NumOfProg)).toStdString();
}

// Slot 199 is the program slot the preset row compares.
std::unique_ptr<PresetData> preset(const char* seed, int number)
{
    auto p = std::make_unique<PresetData>();
    p->programData[199] = program(seed);
    p->information = presetInformation(seed, number);
    p->spareProgramData = program(seed);
    return p;
}

std::string presetRow(bool assign)
{
    const auto s = preset("S", 1);
    const auto t = preset("T", 2);
    const auto fresh = std::make_unique<PresetData>();
    auto r = std::make_unique<PresetData>(*t);
    // The preset copy row expects a copied preset's spare to be default, so the target's spare is
    // assigned explicitly; otherwise r's spare would not hold target values before the assignment.
    r->spareProgramData = t->spareProgramData;
    if (assign)
        *r = *s;
    else
        r = std::make_unique<PresetData>(*s);

    return "program[" + programFields(r->programData[199], s->programData[199], t->programData[199], fresh->programData[199])
         + "] information=" + origin(informationText(r->information), informationText(s->information),
                                     informationText(t->information), informationText(fresh->information))
         + " spare[" + programFields(r->spareProgramData, s->spareProgramData, t->spareProgramData, fresh->spareProgramData)
         + "]";
}

std::string presetInformationRow(bool assign)
{
    const auto s = presetInformation("S", 1);
    const auto t = presetInformation("T", 2);
    // Assignment starts from a copy of the target and then assigns the source; the copy case only
    // copy-constructs from the source.
    PresetInformation r(assign ? t : s);
    if (assign)
        r = s;
    return "all=" + origin(informationText(r), informationText(s), informationText(t), informationText(PresetInformation()));
}

std::string favoriteRow(bool assign)
{
    FavoriteData s, t;
    s.programNumbers = { 1, 2, 3, 4, 5, 6, 7, 8 };
    t.programNumbers = { 9, 9, 9, 9, 9, 9, 9, 9 };
    FavoriteData r(assign ? t : s);
    if (assign)
        r = s;
    return "numbers=" + origin(r.programNumbers, s.programNumbers, t.programNumbers, FavoriteData().programNumbers);
}

std::string programRow(bool assign)
{
    const auto s = program("S");
    const auto t = program("T");
    if (! assign)
        return programFields(ProgramData(s), s, t, ProgramData());
    auto r = t;
    r = s;
    return programFields(r, s, t, ProgramData());
}
} // namespace

// Each row's lambda builds its records anew, so no row sees another's state, and a mismatch is
// reported with the row's what text.
TEST(CopyRules, CopiesTakeEverythingFromTheSourceAndTuningAssignmentsKeepTheTargetsTexts)
{
    const std::string allFromSource = "binary=source md5=source texts=source";
    const std::string tuningAssigned = "binary=source md5=source texts=target";
    // Expected only for the spare members of a library or preset assignment, which the assignment
    // leaves as they were.
    const std::string allFromTarget = "binary=target md5=target texts=target";

    struct Row
    {
        const char* what;
        std::function<std::string()> observe;
        std::string expected;
    };
    const Row rows[] = {
        { "program copy", [] { return programRow(false); }, allFromSource },
        { "program assignment", [] { return programRow(true); }, allFromSource },
        { "scale copy", [] { return tuningRow<TuneScaleData>(false); }, allFromSource },
        { "scale assignment", [] { return tuningRow<TuneScaleData>(true); }, tuningAssigned },
        { "octave copy", [] { return tuningRow<TuneOctData>(false); }, allFromSource },
        { "octave assignment", [] { return tuningRow<TuneOctData>(true); }, tuningAssigned },
        { "favourites copy", [] { return favoriteRow(false); }, "numbers=source" },
        { "favourites assignment", [] { return favoriteRow(true); }, "numbers=source" },
        { "library copy", [] { return libraryRow(false); },
          "program[" + allFromSource + "] favourites=source scale[" + allFromSource + "] octave[" + allFromSource
              + "] spareProgram[" + allFromSource + "] spareScale[" + allFromSource + "] spareOctave[" + allFromSource + "]" },
        { "library assignment", [] { return libraryRow(true); },
          "program[" + allFromSource + "] favourites=source scale[" + tuningAssigned + "] octave[" + tuningAssigned
              + "] spareProgram[" + allFromTarget + "] spareScale[" + allFromTarget + "] spareOctave[" + allFromTarget + "]" },
        { "preset copy", [] { return presetRow(false); },
          "program[" + allFromSource + "] information=source spare[binary=default md5=default texts=default]" },
        { "preset assignment", [] { return presetRow(true); },
          "program[" + allFromSource + "] information=source spare[" + allFromTarget + "]" },
        { "preset information copy", [] { return presetInformationRow(false); }, "all=source" },
        { "preset information assignment", [] { return presetInformationRow(true); }, "all=source" },
    };
    // EXPECT_EQ keeps going after a mismatch, so every wrong row is reported in one run.
    for (const auto& row : rows)
        EXPECT_EQ(row.observe(), row.expected) << row.what;
}
