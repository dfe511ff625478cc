// The user tuning being edited: slot derivation, loading and storing the edit buffers (7-bit
// masking, fresh MD5), the tuning-tab gate on live sending and the undoable pastes.

#include "app/ApplicationUndoManager.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "data/RecordDigest.h"
#include "resources/TuningTemplates.h"
#include "tests/support/EditsFixture.h"

#include <gtest/gtest.h>

#include <type_traits>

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

// Counts the announcements of one working-copy model.
template <typename Model>
struct UpdateCounter : x52718_data::CurrentTuneOctDataObserver, x52718_data::CurrentTuneScaleDataObserver
{
    UpdateCounter() { Model::getInstance()->addListener(this); }
    ~UpdateCounter() override { Model::getInstance()->removeListener(this); }
    void currentTuneOctDataChanged() override { ++calls; }
    void currentTuneScaleDataChanged() override { ++calls; }
    int deliver()
    {
        undoManager().dispatchPendingMessages();
        const auto before = calls;
        Model::getInstance()->handleUpdateNowIfNeeded();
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

// One working-copy model with the state and the names that go with it, reached by the names the
// tuning editor uses.
template <typename ModelType>
struct Twin
{
    using Model = ModelType;
    static constexpr bool octave = std::is_same_v<Model, CurrentTuneOctData>;
    static constexpr Kind sent = octave ? Kind::tuneOct : Kind::tuneScale;

    static auto& records(x52718_data::LibraryData& library)
    {
        if constexpr (octave)
            return library.tuneOctData;
        else
            return library.tuneScaleData;
    }
    static auto& spare(x52718_data::LibraryData& library)
    {
        if constexpr (octave)
            return library.spareTuneOctData;
        else
            return library.spareTuneScaleData;
    }
    static auto& working()
    {
        if constexpr (octave)
            return workingTuneOct;
        else
            return workingTuneScale;
    }
    static auto& editBuffer()
    {
        if constexpr (octave)
            return tuneOctEditBuffer;
        else
            return tuneScaleEditBuffer;
    }
    using Record = std::remove_reference_t<decltype(working())>;
    using EditBuffer = std::remove_reference_t<decltype(editBuffer())>;

    static void store(int slot)
    {
        if constexpr (octave)
            Model::setTuneOctToTuningList(slot);
        else
            Model::setTuneScaleToTuningList(slot);
    }
    static void select(int slot)
    {
        if constexpr (octave)
            Model::getInstance()->selectUserOctave(slot);
        else
            Model::getInstance()->selectUserScale(slot);
    }
    static std::string storeMessage(int slot)
    {
        return juce::String::formatted(octave ? "setTuneOctToTuningList:%03d\n" : "setTuneScaleToTuningList:%03d\n", slot)
            .toStdString();
    }
    // The tuning slot byte of user record n.
    static juce::uint8 tuningSlot(int n) { return static_cast<juce::uint8>(octave ? n : n + 6); }
};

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

template <typename T>
class TuningWorkingCopy : public TuningWorkingCopies
{
};
using Twins = ::testing::Types<Twin<CurrentTuneOctData>, Twin<CurrentTuneScaleData>>;
struct TwinNames
{
    template <typename T>
    static std::string GetName(int) { return T::octave ? "Octave" : "Scale"; }
};
TYPED_TEST_SUITE(TuningWorkingCopy, Twins, TwinNames);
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

TYPED_TEST(TuningWorkingCopy, StoringTheBufferMasksRehashesAndKeepsTheTexts)
{
    using T = TypeParam;
    const struct
    {
        int argument;
        int stored; // library record written; -1 none
    } cases[] = { { 0, 0 }, { 5, 5 }, { 6, 0 }, { 7, -1 }, { 9, -1 }, { 200, -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        resetEditingState();
        const x52718_data::LibraryData before(liveLibrary());
        T::editBuffer() = dirtyBuffer<typename T::EditBuffer>(c.argument);

        EXPECT_EQ(capturedStdout([&] { T::store(c.argument); }), c.stored < 0 ? T::storeMessage(c.argument) : "");

        x52718_data::LibraryData expected(before);
        if (c.stored >= 0)
        {
            auto& record = T::records(expected)[static_cast<size_t>(c.stored)];
            const auto bytes = masked(T::editBuffer());
            std::copy(bytes.begin(), bytes.end(), record.binary.begin());
            record.md5 = digestOf(record);
            EXPECT_EQ(asVector(T::working().binary), bytes);
            EXPECT_EQ(T::working().md5, record.md5);
        }
        EXPECT_TRUE(sameLibrary(expected, liveLibrary()));
        // A store alone is no undo step and no edit mark: its callers see to that.
        EXPECT_FALSE(undoManager().canUndo());
        EXPECT_FALSE(isEdited());
    }
    EXPECT_TRUE(this->live.sent.empty());
}

TYPED_TEST(TuningWorkingCopy, StoresAreSentOnlyWhileTheTuningTabIsShown)
{
    using T = TypeParam;
    T::editBuffer() = dirtyBuffer<typename T::EditBuffer>(1);

    tuningTabShown = 0;
    T::store(2);
    EXPECT_TRUE(this->live.sent.empty());

    tuningTabShown = 1;
    T::store(2);
    ASSERT_EQ(this->live.sent.size(), 1u);
    EXPECT_EQ(this->live.sent[0].kind, T::sent);
    EXPECT_EQ(this->live.sent[0].binary, masked(T::editBuffer()));
    EXPECT_EQ(this->live.sent[0].md5, T::records(liveLibrary())[2].md5);
}

TYPED_TEST(TuningWorkingCopy, SelectingAUserRecordLoadsTheWorkingCopyAndTheMaskedBuffer)
{
    using T = TypeParam;
    // Every user record holds bytes with the top bit set.
    for (size_t slot = 0; slot < 6; ++slot)
    {
        auto& record = T::records(liveLibrary())[slot];
        record.binary[0] = static_cast<juce::uint8>(0xC0 + slot);
        record.binary.back() = 0xFF;
        record.updateMd5();
    }

    const struct
    {
        int argument;
        int loaded; // -1: nothing changes
        const char* message;
    } cases[] = {
        { 4, 4, "" },
        { 3, 3, "" },
        { 5, 5, "" },
        { 0, 0, "" },
        { 6, 0, "" },
        { -1, 0, "" },
        // Only an octave refuses a slot beyond the user records.
        { 7, T::octave ? -1 : 0, T::octave ? "TuneOct Change invalid:007\n" : "" },
    };
    UpdateCounter<typename T::Model> counter;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.argument);
        T::working() = typename T::Record();
        T::editBuffer().fill(0x33);

        EXPECT_EQ(capturedStdout([&] { T::select(c.argument); }), c.message);

        if (c.loaded < 0)
        {
            EXPECT_EQ(asVector(T::working().binary), asVector(typename T::Record().binary));
            EXPECT_EQ(asVector(T::editBuffer()), std::vector<juce::uint8>(T::editBuffer().size(), 0x33));
            EXPECT_EQ(counter.deliver(), 0);
            continue;
        }
        const auto& record = T::records(liveLibrary())[static_cast<size_t>(c.loaded)];
        EXPECT_EQ(T::working().binary, record.binary);
        EXPECT_EQ(T::working().md5, record.md5);
        EXPECT_EQ(asVector(T::editBuffer()), masked(record.binary));
        EXPECT_EQ(counter.deliver(), 1);
        // The library keeps its bytes until the next store rewrites them masked.
        EXPECT_EQ(record.binary.back(), 0xFF);
    }
    EXPECT_TRUE(this->live.sent.empty());
}

// A change notice sends the library tuning of the current tuning slot, and only while the tab is
// shown; a slot of the other kind stands for record 0.
TYPED_TEST(TuningWorkingCopy, NotifyChangedSendsTheCurrentSlotWhileTheTabIsShown)
{
    using T = TypeParam;
    UpdateCounter<typename T::Model> counter;

    currentTuningSlot = T::tuningSlot(3);
    T::Model::getInstance()->notifyChanged();
    EXPECT_TRUE(this->live.sent.empty());
    EXPECT_EQ(counter.deliver(), 1);

    tuningTabShown = 1;
    currentTuningSlot = T::tuningSlot(4);
    T::select(4);
    ASSERT_EQ(this->live.sent.size(), 1u);
    EXPECT_EQ(this->live.sent[0].kind, T::sent);
    EXPECT_EQ(this->live.sent[0].binary, asVector(T::records(liveLibrary())[4].binary));
    EXPECT_EQ(counter.deliver(), 1);

    const struct
    {
        juce::uint8 slot;
        int record; // -1: the library's spare record
        const char* message;
    } cases[] = {
        { T::tuningSlot(5), 5, "" },
        { static_cast<juce::uint8>(T::octave ? 8 : 3), 0, "" },
        // A slot byte beyond the user scales sends the spare scale, with its message.
        { 12, T::octave ? 0 : -1, T::octave ? "" : "Tune Scale Number Error: 6\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.slot));
        this->live.sent.clear();
        // The same tuning is not handed over twice in a row; each case wants its own send.
        application::LiveTuningSends::getInstance()->forgetLastSent();
        currentTuningSlot = c.slot;
        EXPECT_EQ(capturedStdout([] { T::Model::getInstance()->notifyChanged(); }), c.message);
        const auto& record = c.record < 0 ? T::spare(liveLibrary()) : T::records(liveLibrary())[size_t(c.record)];
        ASSERT_EQ(this->live.sent.size(), 1u);
        EXPECT_EQ(this->live.sent[0].binary, asVector(record.binary));
    }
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
