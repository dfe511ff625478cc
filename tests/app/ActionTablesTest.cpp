// Every undoable edit performed, undone and redone through the application's undo manager
// under the transaction names its callers use, with the library and the edited flag after each
// step. Each case runs on an unedited library and again on one already edited.

#include "app/ApplicationUndoManager.h"
#include "app/DataEditStatus.h"
#include "app/TuningState.h"
#include "app/actions/InitializeProgramDataAction.h"
#include "app/actions/SetFavoriteParameterAction.h"
#include "app/actions/SetLibraryDataAction.h"
#include "app/actions/SetProgramDataAction.h"
#include "app/actions/SetProgramNameAction.h"
#include "app/actions/SetProgramTuningAction.h"
#include "app/actions/SetTuneOctDataAction.h"
#include "app/actions/SetTuneOctEditAction.h"
#include "app/actions/SetTuneScaleDataAction.h"
#include "app/actions/SetTuneScaleEditAction.h"
#include "data/RecordDigest.h"
#include "tests/support/EditsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

using namespace edits_test;
using x52718_data::LibraryData;

namespace
{
// One row of an action table: a label for the trace output, the undo transaction name the row's
// callers pass, a factory for the action and the change the library should show afterwards.
struct ActionCase
{
    std::string label;
    // Checked against the undo manager's undo and redo descriptions, so it must match the callers'
    // spelling exactly.
    std::string transaction;
    // Builds the action against the live library as it is just before the transaction.
    std::function<juce::UndoableAction*()> make;
    // The expected effect, worked out on a copy of the library before the transaction.
    std::function<void(LibraryData&)> expectedChange;
};

juce::String digestOf(const void* bytes, size_t size)
{
    return data::RecordDigest::of(bytes, size);
}

template <typename Record>
void rehash(Record& record)
{
    // Recomputes the expected record's digest from its new bytes, so the expected copy carries the
    // digest that belongs with the edited binary rather than the stale one.
    record.md5 = digestOf(record.binary.data(), record.binary.size());
}

// Each case runs twice, on an unedited and on an already edited library, because undo must restore
// whichever edited flag held before the transaction.
void runCase(const ActionCase& c)
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();

    for (const bool startEdited : { false, true })
    {
        SCOPED_TRACE(c.label + (startEdited ? " (library already edited)" : " (unedited library)"));
        // Clears the live library and edit state left by the previous case or pass, so every pass
        // starts from the same library.
        resetEditingState();
        application::DataEditStatus::getInstance()->setEdited(startEdited);

        // The expected library is worked out before anything is performed: expectedChange runs on
        // a copy of the pre-transaction library, never on the live one.
        const LibraryData before(liveLibrary());
        LibraryData after(before);
        c.expectedChange(after);

        // The transaction is opened before make() runs, so make() reads the live library
        // unchanged, the same state the snapshot above copied.
        undoManager->beginNewTransaction(c.transaction);
        // The undo manager takes the new action; perform returning false would mean nothing was
        // recorded, so the undo checks below could not run.
        ASSERT_TRUE(undoManager->perform(c.make()));
        EXPECT_TRUE(sameLibrary(after, liveLibrary())) << "after perform";
        // Expected even for rows whose change is empty (the favourite rows that name no slot):
        // performing any action marks the library edited.
        EXPECT_TRUE(isEdited()) << "after perform";
        EXPECT_EQ(undoManager->getUndoDescription(), juce::String(c.transaction));

        ASSERT_TRUE(undoManager->undo());
        EXPECT_TRUE(sameLibrary(before, liveLibrary())) << "after undo";
        EXPECT_EQ(isEdited(), startEdited) << "after undo";
        EXPECT_EQ(undoManager->getRedoDescription(), juce::String(c.transaction));

        ASSERT_TRUE(undoManager->redo());
        EXPECT_TRUE(sameLibrary(after, liveLibrary())) << "after redo";
        EXPECT_TRUE(isEdited()) << "after redo";
        // Only one transaction was recorded, so after redoing it nothing is left to redo.
        EXPECT_FALSE(undoManager->canRedo());
    }
}

// A program that differs from the default in two binary bytes and in every text field, so a case
// shows whether the texts travel with the bytes.
x52718_data::ProgramData incomingProgram()
{
    x52718_data::ProgramData program;
    program.setProgramName("Incoming");
    program.binary[40] = 0xEE;
    program.binary[447] = 0x11;
    // The digest is taken after the byte changes and before the texts are set; the texts are not
    // fed into it.
    program.updateMd5();
    program.information.programmer = "incoming programmer";
    program.information.comment = "incoming comment";
    program.information.playListId = "list";
    program.information.searchWord = "word";
    return program;
}

x52718_data::ProgramData freshDefaultProgram()
{
    return x52718_data::ProgramData();
}

// A user tuning octave or scale with its undo actions and the transactions their callers name.
template <typename RecordType>
struct TuningActionKind
{
    using Record = RecordType;
    // Chooses between the octave and the scale variant at compile time; every alias and name below
    // follows from this one flag.
    static constexpr bool octave = std::is_same_v<Record, x52718_data::TuneOctData>;
    using DataAction = std::conditional_t<octave, x52718_action::SetTuneOctDataAction, x52718_action::SetTuneScaleDataAction>;
    using EditAction = std::conditional_t<octave, x52718_action::SetTuneOctEditAction, x52718_action::SetTuneScaleEditAction>;
    using EditBuffer = std::conditional_t<octave, TuneOctEditBuffer, TuneScaleEditBuffer>;

    // Same lookup as the actions use by index, so the spare-index rows expect whatever record this
    // returns for 6 or -1.
    static Record& record(LibraryData& library, int slot)
    {
        if constexpr (octave)
            return library.getTuneOctData(slot);
        else
            return library.getTuneScaleData(slot);
    }
    static EditBuffer& editBuffer()
    {
        if constexpr (octave)
            return tuneOctEditBuffer;
        else
            return tuneScaleEditBuffer;
    }

    // Transaction names as their callers spell them: the receive names have spaces, the load and
    // paste names do not.
    static inline const std::string receiveTransaction = octave ? "Receive Tune Oct" : "Receive Tune Scale";
    static inline const std::string loadTransaction = octave ? "LoadTuneOct" : "LoadTuneScale";
    static inline const std::string pasteTransaction = octave ? "PasteTuneOct" : "PasteTuneScale";
};

template <typename T>
class TuningActionTables : public ::testing::Test
{
};
using TuningActionKinds = ::testing::Types<TuningActionKind<x52718_data::TuneOctData>, TuningActionKind<x52718_data::TuneScaleData>>;
// Gives the two typed instantiations readable names, Octave and Scale, in test output instead of
// their index.
struct TuningActionKindNames
{
    template <typename T>
    static std::string GetName(int) { return T::octave ? "Octave" : "Scale"; }
};
TYPED_TEST_SUITE(TuningActionTables, TuningActionKinds, TuningActionKindNames);
} // namespace

TEST(ActionTables, InitializeProgramData)
{
    // Expected effect of initialising: only the binary is reset to a default program's bytes and
    // rehashed; the name-independent texts of the target stay as they were.
    const auto initialise = [](int program) {
        return [program](LibraryData& library) {
            auto& target = library.getProgramData(program);
            target.binary = freshDefaultProgram().binary;
            rehash(target);
        };
    };

    const std::vector<ActionCase> cases {
        { "cut program 3", "CutProgramData", [] { return new x52718_action::InitializeProgramDataAction(3); }, initialise(3) },
        { "clear program 0", "ClearProgramData", [] { return new x52718_action::InitializeProgramDataAction(0); }, initialise(0) },
        { "clear program 199", "ClearProgramData", [] { return new x52718_action::InitializeProgramDataAction(199); }, initialise(199) },
        { "program 200 is the spare", "ClearProgramData", [] { return new x52718_action::InitializeProgramDataAction(200); }, initialise(200) },
        { "program -1 is the spare", "ClearProgramData", [] { return new x52718_action::InitializeProgramDataAction(-1); }, initialise(-1) },
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(ActionTables, SetProgramData)
{
    const auto put = [](int program) {
        // The whole record is replaced, texts included, unlike the tuning rows where the slot
        // keeps its texts.
        return [program](LibraryData& library) { library.getProgramData(program) = incomingProgram(); };
    };
    const auto action = [](int program) {
        return [program] { return new x52718_action::SetProgramDataAction(program, incomingProgram()); };
    };

    const std::vector<ActionCase> cases {
        { "load program file", "LoadProgram", action(0), put(0) },
        { "paste", "PasteProgramData", action(199), put(199) },
        { "receive one program", "Receive Selected Programs", action(57), put(57) },
        { "drag insert", "DragInsert", action(12), put(12) },
        { "drag copy", "DragCopy", action(13), put(13) },
        { "drag a preset", "DragCopyPreset", action(14), put(14) },
        { "program 200 is the spare", "PasteProgramData", action(200), put(200) },
        { "program -1 is the spare", "PasteProgramData", action(-1), put(-1) },
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(ActionTables, SetProgramName)
{
    // Bytes 4 to 15 take at most 12 characters, blank-padded, and byte 16 ends the name.
    const auto rename = [](int program, std::string name) {
        return [program, name](LibraryData& library) {
            auto& target = library.getProgramData(program);
            for (size_t i = 0; i < 12; ++i)
                target.binary[4 + i] = i < name.size() ? static_cast<juce::uint8>(name[i]) : juce::uint8(' ');
            // Example: "ABCDEFGHIJKLMNOPQRST" leaves "ABCDEFGHIJKL" in bytes 4 to 15 and a zero in
            // byte 16; an empty name leaves twelve blanks.
            target.binary[16] = 0;
            rehash(target);
        };
    };
    const auto action = [](int program, std::string name) {
        return [program, name] {
            // Built from the live record at the moment the transaction starts, so the action sees
            // the bytes it will change.
            return new x52718_action::SetProgramNameAction(program, liveLibrary().getProgramData(program), name);
        };
    };

    const std::vector<ActionCase> cases {
        { "short name", "PasteProgramName", action(7, "Bass"), rename(7, "Bass") },
        { "empty name", "PasteProgramName", action(8, ""), rename(8, "") },
        { "long name keeps 12 characters", "PasteProgramName", action(9, "ABCDEFGHIJKLMNOPQRST"), rename(9, "ABCDEFGHIJKLMNOPQRST") },
        { "program 200 is the spare", "PasteProgramName", action(200, "Spare"), rename(200, "Spare") },
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(ActionTables, SetProgramTuning)
{
    const auto tune = [](int program, juce::uint8 tuning) {
        return [program, tuning](LibraryData& library) {
            auto& target = library.getProgramData(program);
            // Byte 78 is the only byte this action is expected to change; the digest is recomputed
            // to follow it.
            target.binary[78] = tuning;
            rehash(target);
        };
    };
    const auto action = [](int program, juce::uint8 tuning) {
        return [program, tuning] {
            return new x52718_action::SetProgramTuningAction(program, liveLibrary().getProgramData(program), tuning);
        };
    };

    const std::vector<ActionCase> cases {
        { "equal temperament", "PasteProgramTuning", action(12, 0), tune(12, 0) },
        { "user octave", "PasteProgramTuning", action(0, 3), tune(0, 3) },
        { "user scale", "PasteProgramTuning", action(199, 11), tune(199, 11) },
        { "program -1 is the spare", "PasteProgramTuning", action(-1, 7), tune(-1, 7) },
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(ActionTables, SetFavoriteParameter)
{
    const auto setSlot = [](size_t slot, int value) {
        return [slot, value](LibraryData& library) { library.favoriteData.programNumbers[slot] = value; };
    };
    const auto action = [](int bank, int slot, int value) {
        return [bank, slot, value] { return new x52718_action::SetFavoriteParameterAction(bank, slot, value); };
    };
    // Rows whose bank or slot lies outside the single bank of eight slots must leave the library
    // exactly as it was, yet still count as an edit.
    const auto nothing = [](LibraryData&) {};

    const std::vector<ActionCase> cases {
        { "drop on slot 1", "SetFavoriteData", action(0, 0, 199), setSlot(0, 199) },
        { "copy onto slot 8", "CopyFavoriteData", action(0, 7, 5), setSlot(7, 5) },
        { "drag insert moves a favourite", "DragInsert", action(0, 3, 61), setSlot(3, 61) },
        { "a second bank names no slot", "SetFavoriteData", action(1, 0, 9), nothing },
        { "slot 8 names no slot", "SetFavoriteData", action(0, 8, 9), nothing },
        { "a negative slot names no slot", "SetFavoriteData", action(0, -1, 9), nothing },
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(ActionTables, SetLibraryData)
{
    // A received library: its own programs, favourites and tunings, and tuning texts that must
    // not replace the texts the live library keeps for its tunings.
    LibraryData received;
    // Every ninth program, 0, 9, up to 198 (23 in all), is replaced; byte 100 carries its index so
    // no two received programs are alike, and the rest stay default.
    for (size_t p = 0; p < 200; p += 9)
    {
        received.programData[p] = incomingProgram();
        received.programData[p].binary[100] = static_cast<juce::uint8>(p);
        received.programData[p].updateMd5();
    }
    for (size_t k = 0; k < 8; ++k)
        received.favoriteData.programNumbers[k] = static_cast<int>(199 - k);
    for (size_t s = 0; s < 6; ++s)
    {
        received.tuneScaleData[s].binary[1] = static_cast<juce::uint8>(0x40 + s);
        received.tuneScaleData[s].updateMd5();
        received.tuneScaleData[s].information.comment = "received scale text";
        received.tuneOctData[s].binary[2] = static_cast<juce::uint8>(0x30 + s);
        received.tuneOctData[s].updateMd5();
        received.tuneOctData[s].information.comment = "received octave text";
    }
    // The received spare is set, but the expected change below never touches the live spare, so
    // the action must leave it alone.
    received.spareProgramData = incomingProgram();

    // Programs and favourites are copied whole; for the six scale and six octave records only
    // binary and digest are taken, keeping the live texts.
    const auto replace = [received](LibraryData& library) {
        for (size_t p = 0; p < 200; ++p)
            library.programData[p] = received.programData[p];
        library.favoriteData.programNumbers = received.favoriteData.programNumbers;
        for (size_t s = 0; s < 6; ++s)
        {
            library.tuneScaleData[s].binary = received.tuneScaleData[s].binary;
            library.tuneScaleData[s].md5 = received.tuneScaleData[s].md5;
            library.tuneOctData[s].binary = received.tuneOctData[s].binary;
            library.tuneOctData[s].md5 = received.tuneOctData[s].md5;
        }
    };

    runCase({ "receive the whole library", "Receive Library",
              [received] { return new x52718_action::SetLibraryDataAction(received); }, replace });
}

TYPED_TEST(TuningActionTables, SetTuneData)
{
    using T = TypeParam;
    typename T::Record fromFile;
    for (size_t e = 0; e < T::Record::entryCount; ++e)
        fromFile.binary[e * 3 + 1] = static_cast<juce::uint8>((0x10 + e) & 0x7F);
    // The digest covers the bytes only; the file's texts differ from any slot's, which the put
    // expectation shows are not copied.
    fromFile.updateMd5();
    fromFile.information.programmer = "file programmer";
    fromFile.information.comment = "file comment";

    // Binary and MD5 only: the slot keeps its texts.
    const auto put = [fromFile](int slot) {
        return [fromFile, slot](LibraryData& library) {
            auto& target = T::record(library, slot);
            target.binary = fromFile.binary;
            target.md5 = fromFile.md5;
        };
    };
    const auto action = [fromFile](int slot) {
        return [fromFile, slot] { return new typename T::DataAction(slot, fromFile); };
    };

    const std::vector<ActionCase> cases {
        { "receive into record 1", T::receiveTransaction, action(0), put(0) },
        { "load into record 6", T::loadTransaction, action(5), put(5) },
        { "index 6 is the spare", T::loadTransaction, action(6), put(6) },
        { "index -1 is the spare", T::loadTransaction, action(-1), put(-1) },
    };
    for (const auto& c : cases)
        runCase(c);
}

TYPED_TEST(TuningActionTables, SetTuneEdit)
{
    using T = TypeParam;
    // The buffer holds bytes with the top bit set: the library receives them masked.
    typename T::EditBuffer edited {};
    for (size_t i = 0; i < edited.size(); ++i)
        edited[i] = static_cast<juce::uint8>(0x80 | (i * 7));

    const auto store = [edited](int slot) {
        return [edited, slot](LibraryData& library) {
            auto& target = T::record(library, slot);
            for (size_t i = 0; i < edited.size(); ++i)
                target.binary[i] = edited[i] & 0x7F;
            rehash(target);
        };
    };
    // The buffer is captured at construction: what the caller puts there afterwards is not stored.
    const auto action = [edited](int slot) {
        return [edited, slot] {
            T::editBuffer() = edited;
            auto* a = new typename T::EditAction(slot);
            // Overwritten with 0x55 right after construction: if the action read the buffer when
            // performed, the library would show 0x55 bytes instead of the masked values the store
            // expectation requires.
            T::editBuffer().fill(0x55);
            return a;
        };
    };

    const std::vector<ActionCase> cases {
        { "paste into record 1", T::pasteTransaction, action(0), store(0) },
        { "paste into record 6", T::pasteTransaction, action(5), store(5) },
        { "slot 6 stores into record 1", T::pasteTransaction, action(6), store(0) },
        { "slot 7 stores nothing", T::pasteTransaction, action(7), [](LibraryData&) {} },
        { "slot 9 stores nothing", T::pasteTransaction, action(9), [](LibraryData&) {} },
    };
    for (const auto& c : cases)
        runCase(c);
}
