// The user tuning being edited: slot derivation, loading and storing the edit buffers (7-bit
// masking, fresh MD5), the tuning-tab gate on live sending and the undoable pastes.

#include "app/ApplicationUndoManager.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "data/RecordDigest.h"
#include "resources/TuningTemplates.h"
#include "tests/app/EditsFixture.h"

#include <gtest/gtest.h>

using namespace edits_test;
using x52718_data::CurrentTuneOctData;
using x52718_data::CurrentTuneScaleData;
using Kind = RecordedLiveSends::Kind;

namespace
{
template <typename Record>
juce::String digestOf(const Record& record)
{
    return data::RecordDigest::of(record.binary.data(), record.binary.size());
}

template <typename Bytes>
std::vector<juce::uint8> masked(const Bytes& bytes)
{
    std::vector<juce::uint8> result;
    for (auto b : bytes)
        result.push_back(static_cast<juce::uint8>(b & 0x7F));
    return result;
}

template <typename Bytes>
std::vector<juce::uint8> asVector(const Bytes& bytes)
{
    return { bytes.begin(), bytes.end() };
}

template <typename Model>
struct UpdateCounter;

template <>
struct UpdateCounter<CurrentTuneOctData> : x52718_data::CurrentTuneOctDataObserver
{
    UpdateCounter() { CurrentTuneOctData::getInstance()->addListener(this); }
    ~UpdateCounter() override { CurrentTuneOctData::getInstance()->removeListener(this); }
    void currentTuneOctDataChanged() override { ++calls; }
    int deliver()
    {
        undoManager().dispatchPendingMessages();
        const auto before = calls;
        CurrentTuneOctData::getInstance()->handleUpdateNowIfNeeded();
        return calls - before;
    }
    int calls = 0;
};

template <>
struct UpdateCounter<CurrentTuneScaleData> : x52718_data::CurrentTuneScaleDataObserver
{
    UpdateCounter() { CurrentTuneScaleData::getInstance()->addListener(this); }
    ~UpdateCounter() override { CurrentTuneScaleData::getInstance()->removeListener(this); }
    void currentTuneScaleDataChanged() override { ++calls; }
    int deliver()
    {
        undoManager().dispatchPendingMessages();
        const auto before = calls;
        CurrentTuneScaleData::getInstance()->handleUpdateNowIfNeeded();
        return calls - before;
    }
    int calls = 0;
};

// Bytes with the top bit set in every entry, as a damaged file or a careless editor leaves them.
template <typename Buffer>
Buffer dirtyBuffer(int seed)
{
    Buffer buffer {};
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<juce::uint8>(0x80 | ((static_cast<size_t>(seed) + i * 5) & 0x7F));
    return buffer;
}

class TuningWorkingCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetEditingState();
        currentTuningSlot = 6;
        // Built before the recorder's first check, so that their creation is not part of a case.
        CurrentTuneOctData::getInstance();
        CurrentTuneScaleData::getInstance();
        flushMessages();
    }

    RecordedLiveSends live;
};
} // namespace

TEST(TuningSlots, DerivedOctaveAndScaleSlots)
{
    const struct
    {
        juce::uint8 slot;
        int octave;
        int scale;
    } cases[] = { { 0, 0, 0 }, { 5, 5, 0 }, { 6, 0, 0 }, { 8, 0, 2 }, { 11, 0, 5 }, { 12, 0, 6 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ(octaveSlotOf(c.slot), c.octave) << int(c.slot);
        EXPECT_EQ(scaleSlotOf(c.slot), c.scale) << int(c.slot);
    }
}

TEST_F(TuningWorkingCopies, StoringAnOctaveBufferMasksRehashesAndKeepsTheTexts)
{
    const struct
    {
        int argument;
        int stored;         // library octave written; -1 none
        const char* message;
    } cases[] = {
        { 0, 0, "" },
        { 5, 5, "" },
        { 6, 0, "" },
        { 7, -1, "setTuneOctToTuningList:007\n" },
        { 200, -1, "setTuneOctToTuningList:200\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        resetEditingState();
        const x52718_data::LibraryData before(liveLibrary());
        tuneOctEditBuffer = dirtyBuffer<TuneOctEditBuffer>(c.argument);

        EXPECT_EQ(capturedStdout([&] { CurrentTuneOctData::setTuneOctToTuningList(c.argument); }), c.message);

        x52718_data::LibraryData expected(before);
        if (c.stored >= 0)
        {
            auto& octave = expected.tuneOctData[static_cast<size_t>(c.stored)];
            const auto bytes = masked(tuneOctEditBuffer);
            std::copy(bytes.begin(), bytes.end(), octave.binary.begin());
            octave.md5 = digestOf(octave);
            EXPECT_EQ(asVector(workingTuneOct.binary), bytes);
            EXPECT_EQ(workingTuneOct.md5, octave.md5);
        }
        EXPECT_TRUE(sameLibrary(expected, liveLibrary()));
        // A store alone is no undo step and no edit mark: its callers see to that.
        EXPECT_FALSE(undoManager().canUndo());
        EXPECT_FALSE(isEdited());
    }
    EXPECT_TRUE(live.sent.empty());
}

TEST_F(TuningWorkingCopies, StoringAScaleBufferMasksRehashesAndKeepsTheTexts)
{
    const struct
    {
        int argument;
        int stored;
        const char* message;
    } cases[] = {
        { 0, 0, "" },
        { 5, 5, "" },
        { 6, 0, "" },
        { 9, -1, "setTuneScaleToTuningList:009\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        resetEditingState();
        const x52718_data::LibraryData before(liveLibrary());
        tuneScaleEditBuffer = dirtyBuffer<TuneScaleEditBuffer>(c.argument);

        EXPECT_EQ(capturedStdout([&] { CurrentTuneScaleData::setTuneScaleToTuningList(c.argument); }), c.message);

        x52718_data::LibraryData expected(before);
        if (c.stored >= 0)
        {
            auto& scale = expected.tuneScaleData[static_cast<size_t>(c.stored)];
            const auto bytes = masked(tuneScaleEditBuffer);
            std::copy(bytes.begin(), bytes.end(), scale.binary.begin());
            scale.md5 = digestOf(scale);
            EXPECT_EQ(workingTuneScale.md5, scale.md5);
        }
        EXPECT_TRUE(sameLibrary(expected, liveLibrary()));
    }
    EXPECT_TRUE(live.sent.empty());
}

TEST_F(TuningWorkingCopies, StoresAreSentOnlyWhileTheTuningTabIsShown)
{
    tuneOctEditBuffer = dirtyBuffer<TuneOctEditBuffer>(1);
    tuneScaleEditBuffer = dirtyBuffer<TuneScaleEditBuffer>(2);

    tuningTabShown = 0;
    CurrentTuneOctData::setTuneOctToTuningList(2);
    CurrentTuneScaleData::setTuneScaleToTuningList(3);
    EXPECT_TRUE(live.sent.empty());

    tuningTabShown = 1;
    CurrentTuneOctData::setTuneOctToTuningList(2);
    CurrentTuneScaleData::setTuneScaleToTuningList(3);
    ASSERT_EQ(live.sent.size(), 2u);
    EXPECT_EQ(live.sent[0].kind, Kind::tuneOct);
    EXPECT_EQ(live.sent[0].binary, masked(tuneOctEditBuffer));
    EXPECT_EQ(live.sent[0].md5, liveLibrary().tuneOctData[2].md5);
    EXPECT_EQ(live.sent[1].kind, Kind::tuneScale);
    EXPECT_EQ(live.sent[1].binary, masked(tuneScaleEditBuffer));
    EXPECT_EQ(live.sent[1].md5, liveLibrary().tuneScaleData[3].md5);
}

TEST_F(TuningWorkingCopies, SelectingAUserOctaveLoadsTheWorkingCopyAndTheMaskedBuffer)
{
    // Library octave 0 and 4 hold bytes with the top bit set.
    for (size_t slot : { 0u, 4u })
    {
        auto& octave = liveLibrary().tuneOctData[slot];
        octave.binary[0] = static_cast<juce::uint8>(0xC0 + slot);
        octave.binary[35] = 0xFF;
        octave.updateMd5();
    }

    const struct
    {
        int argument;
        int loaded; // -1: nothing changes
        const char* message;
    } cases[] = {
        { 4, 4, "" }, { 0, 0, "" }, { 6, 0, "" }, { -1, 0, "" }, { 7, -1, "TuneOct Change invalid:007\n" },
    };
    UpdateCounter<CurrentTuneOctData> counter;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        workingTuneOct = x52718_data::TuneOctData();
        tuneOctEditBuffer.fill(0x33);

        EXPECT_EQ(capturedStdout([&] { CurrentTuneOctData::getInstance()->selectUserOctave(c.argument); }), c.message);

        if (c.loaded < 0)
        {
            EXPECT_EQ(asVector(workingTuneOct.binary), asVector(x52718_data::TuneOctData().binary));
            EXPECT_EQ(asVector(tuneOctEditBuffer), std::vector<juce::uint8>(36, 0x33));
            EXPECT_EQ(counter.deliver(), 0);
            continue;
        }
        const auto& octave = liveLibrary().tuneOctData[static_cast<size_t>(c.loaded)];
        EXPECT_EQ(workingTuneOct.binary, octave.binary);
        EXPECT_EQ(workingTuneOct.md5, octave.md5);
        EXPECT_EQ(asVector(tuneOctEditBuffer), masked(octave.binary));
        EXPECT_EQ(counter.deliver(), 1);
        // The library keeps its bytes until the next store rewrites them masked.
        EXPECT_EQ(octave.binary[35], 0xFF);
    }
    EXPECT_TRUE(live.sent.empty());
}

TEST_F(TuningWorkingCopies, SelectingAUserScaleLoadsTheWorkingCopyAndTheMaskedBuffer)
{
    liveLibrary().tuneScaleData[0].binary[383] = 0x81;
    liveLibrary().tuneScaleData[0].updateMd5();

    const struct
    {
        int argument;
        size_t loaded;
    } cases[] = { { 3, 3 }, { 5, 5 }, { 0, 0 }, { 6, 0 }, { 7, 0 }, { -1, 0 } };
    UpdateCounter<CurrentTuneScaleData> counter;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(capturedStdout([&] { CurrentTuneScaleData::getInstance()->selectUserScale(c.argument); }), "");
        const auto& scale = liveLibrary().tuneScaleData[c.loaded];
        EXPECT_EQ(workingTuneScale.binary, scale.binary);
        EXPECT_EQ(asVector(tuneScaleEditBuffer), masked(scale.binary));
        EXPECT_EQ(counter.deliver(), 1);
    }
}

// A selection sends the library tuning of the current slot, and only while the tab is shown.
TEST_F(TuningWorkingCopies, NotifyChangedSendsTheCurrentSlotWhileTheTabIsShown)
{
    UpdateCounter<CurrentTuneOctData> octaves;
    UpdateCounter<CurrentTuneScaleData> scales;

    currentTuningSlot = 3;
    CurrentTuneOctData::getInstance()->notifyChanged();
    CurrentTuneScaleData::getInstance()->notifyChanged();
    EXPECT_TRUE(live.sent.empty());
    EXPECT_EQ(octaves.deliver(), 1);
    EXPECT_EQ(scales.deliver(), 1);

    tuningTabShown = 1;
    CurrentTuneOctData::getInstance()->selectUserOctave(3);
    currentTuningSlot = 10;
    CurrentTuneScaleData::getInstance()->selectUserScale(4);
    ASSERT_EQ(live.sent.size(), 2u);
    EXPECT_EQ(live.sent[0].kind, Kind::tuneOct);
    EXPECT_EQ(live.sent[0].binary, asVector(liveLibrary().tuneOctData[3].binary));
    EXPECT_EQ(live.sent[1].kind, Kind::tuneScale);
    EXPECT_EQ(live.sent[1].binary, asVector(liveLibrary().tuneScaleData[4].binary));

    // A slot byte beyond the user scales sends the spare scale, with its message.
    currentTuningSlot = 12;
    EXPECT_EQ(capturedStdout([] { CurrentTuneScaleData::getInstance()->notifyChanged(); }),
              "Tune Scale Number Error: 6\n");
    ASSERT_EQ(live.sent.size(), 3u);
    EXPECT_EQ(live.sent[2].binary, asVector(liveLibrary().spareTuneScaleData.binary));
}

TEST_F(TuningWorkingCopies, PastingTheOctaveIsOneUndoableStepIntoTheCurrentOctave)
{
    const struct
    {
        juce::uint8 slot;
        size_t octave;
    } cases[] = { { 4, 4 }, { 8, 0 } }; // a scale as the current slot pastes into octave 1
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.slot));
        resetEditingState();
        currentTuningSlot = c.slot;
        tuningTabShown = 1;
        const x52718_data::LibraryData before(liveLibrary());

        CurrentTuneOctData::getInstance()->pasteTuneOct();

        x52718_data::LibraryData expected(before);
        auto& octave = expected.tuneOctData[c.octave];
        octave.binary = x52718_data::TuneOctData().binary;
        octave.md5 = digestOf(octave);
        EXPECT_TRUE(sameLibrary(expected, liveLibrary()));
        EXPECT_EQ(undoManager().getUndoDescription(), "PasteTuneOct");
        EXPECT_TRUE(isEdited());

        // The store sends the octave, also while a scale is current; the notification hands the
        // same octave over again, which the instrument already holds.
        ASSERT_EQ(live.sent.size(), 1u);
        EXPECT_EQ(live.sent[0].binary, asVector(octave.binary));

        // Undo restores the library; the edit buffer keeps the pasted octave.
        undoManager().undo();
        EXPECT_TRUE(sameLibrary(before, liveLibrary()));
        EXPECT_FALSE(isEdited());
        EXPECT_EQ(tuneOctEditBuffer, x52718_data::TuneOctData().binary);
        live.sent.clear();
    }
}

TEST_F(TuningWorkingCopies, PastingABuiltInScaleIsOneUndoableStepIntoTheCurrentScale)
{
    UpdateCounter<CurrentTuneScaleData> counter;
    for (unsigned table : { 0u, 13u, 22u })
    {
        SCOPED_TRACE(table);
        resetEditingState();
        currentTuningSlot = 9;
        const x52718_data::LibraryData before(liveLibrary());

        EXPECT_TRUE(CurrentTuneScaleData::pasteTuneScale(table));
        CurrentTuneScaleData::getInstance()->notifyChanged();

        const auto& builtIn = x52718_data::tuneScaleTemplates[table];
        x52718_data::LibraryData expected(before);
        auto& scale = expected.tuneScaleData[3];
        std::copy(builtIn.begin(), builtIn.end(), scale.binary.begin());
        scale.md5 = digestOf(scale);
        EXPECT_TRUE(sameLibrary(expected, liveLibrary()));
        EXPECT_EQ(asVector(tuneScaleEditBuffer), asVector(builtIn));
        EXPECT_EQ(undoManager().getUndoDescription(), "PasteTuneScale");
        EXPECT_TRUE(isEdited());
        EXPECT_EQ(counter.deliver(), 1);

        undoManager().undo();
        EXPECT_TRUE(sameLibrary(before, liveLibrary()));
        EXPECT_EQ(asVector(tuneScaleEditBuffer), asVector(builtIn));
        EXPECT_EQ(counter.deliver(), 1); // the undo manager's change, without reloading
        EXPECT_EQ(asVector(tuneScaleEditBuffer), asVector(builtIn));

        undoManager().redo();
        EXPECT_TRUE(sameLibrary(expected, liveLibrary()));
    }
    // The tab was hidden throughout: the library and the history changed, nothing was sent.
    EXPECT_TRUE(live.sent.empty());
}

TEST_F(TuningWorkingCopies, EqualTemperamentPastedIntoAScaleIsTheDefaultScale)
{
    currentTuningSlot = 6;
    EXPECT_TRUE(CurrentTuneScaleData::pasteTuneScale(0));
    EXPECT_EQ(liveLibrary().tuneScaleData[0].binary, x52718_data::TuneScaleData().binary);
    EXPECT_EQ(liveLibrary().tuneScaleData[0].md5, x52718_data::TuneScaleData().md5);
}

TEST_F(TuningWorkingCopies, AnUnknownBuiltInScalePastesNothing)
{
    tuneScaleEditBuffer.fill(0x21);
    const x52718_data::LibraryData before(liveLibrary());
    for (unsigned table : { 23u, 0xFFFFFFFFu })
        EXPECT_FALSE(CurrentTuneScaleData::pasteTuneScale(table));
    EXPECT_TRUE(sameLibrary(before, liveLibrary()));
    EXPECT_EQ(asVector(tuneScaleEditBuffer), std::vector<juce::uint8>(384, 0x21));
    EXPECT_FALSE(undoManager().canUndo());
    EXPECT_FALSE(isEdited());
}
